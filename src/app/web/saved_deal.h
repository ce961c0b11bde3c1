#pragma once
// The number of the deal a saved game came from, kept beside it in the browser. The saved
// game holds no deal number, yet the page's address and title name the deal; so the page
// keeps the number as a document of its own ("saved-deal"), written with every saved game
// and removed with it. A reload then goes on with the game under its own number, and a
// link to another deal deals that one instead.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/document_store.h"

// The documents of the page, with the deal's number kept beside the saved game.
class SavedDealDocuments final : public DocumentStore {
public:
    static constexpr const char* kDealName = "saved-deal";

    SavedDealDocuments(std::unique_ptr<DocumentStore> inner, std::string gameName);

    // The deal this page plays: written beside each saved game from now on.
    void SetDeal(uint64_t deal) { deal_ = deal; }
    // The deal kept beside the saved game; none when there is none or it is not a number.
    std::optional<uint64_t> StoredDeal();
    // A saved game is there (readable or not).
    bool HasGame();

    DocumentRead Read(const std::string& name) override { return inner_->Read(name); }
    bool Write(const std::string& name, std::string_view text) override;
    void Remove(const std::string& name) override;
    std::string SetAside(const std::string& name) override;

private:
    std::unique_ptr<DocumentStore> inner_;
    std::string gameName_;
    uint64_t deal_ = 0;
};

struct StartingDeal {
    uint64_t deal = 0;
    bool forgetSaved = false;  // a link asked for another deal than the saved game's
};

// The deal a page starts with: the saved game's when one is kept (it goes on), unless the
// address links to another deal; else the linked one; else the random one.
StartingDeal ChooseStartingDeal(std::optional<uint64_t> linked, bool haveSaved, std::optional<uint64_t> savedDeal,
                                uint64_t random);
