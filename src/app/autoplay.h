#pragma once
// --autoplay-log: the game plays by itself, for the tests that end the real program at
// random moments. It chooses Easy, then taps cards, turns the stock and takes moves back
// at random (seeded), as fast as the cards land; every saved game's text is first
// appended to the log, so a test knows each table the player had.

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/document_store.h"

class FrameLoop;
class SdlDesktop;

// Writes each text to the log (one line, flushed to the system) and then to the store.
class LoggedDocumentStore final : public DocumentStore {
public:
    LoggedDocumentStore(std::unique_ptr<DocumentStore> inner, const std::string& logPath);
    ~LoggedDocumentStore() override;

    DocumentRead Read(const std::string& name) override { return inner_->Read(name); }
    bool Write(const std::string& name, std::string_view text) override;
    void Remove(const std::string& name) override { inner_->Remove(name); }
    std::string SetAside(const std::string& name) override { return inner_->SetAside(name); }

private:
    std::unique_ptr<DocumentStore> inner_;
    int log_ = -1;
};

class Autoplay {
public:
    explicit Autoplay(uint64_t seed) : random_(seed) {}
    // After each pass of the loop: one action when nothing moves; wakes the loop soon.
    bool AfterPass(FrameLoop& loop, SdlDesktop& desktop);

private:
    std::mt19937_64 random_;
    int quietPasses_ = 0;
};
