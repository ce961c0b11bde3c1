/*
 * Wraps a document store so that the deal's number follows the saved game when it is written,
 * removed or set aside; other documents pass straight through. SetDeal must come before the game
 * is written for the number to be kept.
 */
#include "app/web/saved_deal.h"

#include "app/web/deal_link.h"

SavedDealDocuments::SavedDealDocuments(std::unique_ptr<DocumentStore> inner, std::string gameName)
    : inner_(std::move(inner)), gameName_(std::move(gameName)) {}

std::optional<uint64_t> SavedDealDocuments::StoredDeal() {
    const DocumentRead read = inner_->Read(kDealName);
    if (read.status != DocumentRead::Status::Read) return std::nullopt;
    // With "deal=" in front the link parser does the range check, so a stored "0" gives none.
    return DealFromFragment("deal=" + read.text);
}

bool SavedDealDocuments::HasGame() { return inner_->Read(gameName_).status != DocumentRead::Status::Missing; }

bool SavedDealDocuments::Write(const std::string& name, std::string_view text) {
    if (!inner_->Write(name, text)) return false;
    if (name == gameName_) {
        // 0 means no deal was set; an older number left here would be taken for this game's.
        if (deal_ != 0)
            inner_->Write(kDealName, std::to_string(deal_));
        else
            inner_->Remove(kDealName);
    }
    return true;
}

void SavedDealDocuments::Remove(const std::string& name) {
    inner_->Remove(name);
    if (name == gameName_) inner_->Remove(kDealName);
}

std::string SavedDealDocuments::SetAside(const std::string& name) {
    std::string aside = inner_->SetAside(name);
    if (name == gameName_) inner_->Remove(kDealName);
    return aside;
}

StartingDeal ChooseStartingDeal(std::optional<uint64_t> linked, bool haveSaved, std::optional<uint64_t> savedDeal,
                                uint64_t random) {
    if (haveSaved && savedDeal) {
        // With 158 saved, a link to 158 goes on with it and a link to 200 gives {200, true}.
        if (linked && *linked != *savedDeal) return {*linked, true};
        return {*savedDeal, false};
    }
    return {linked.value_or(random), false};
}
