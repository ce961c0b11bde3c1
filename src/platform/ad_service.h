#pragma once
// The advertising service. The game only asks it to show an interstitial; the default
// shows nothing and counts the requests.

class AdService {
public:
    virtual ~AdService() = default;
    virtual void ShowInterstitial() { ++requests; }
    int requests = 0;
};
