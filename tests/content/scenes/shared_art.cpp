#include "content/scenes/shared_art.h"

#include <gtest/gtest.h>

#include "content/assets/art_store.h"
#include "content/assets/game_assets.h"

namespace {

class SharedArt : public ::testing::Environment {
public:
    void SetUp() override { shelf = std::make_shared<content::ArtShelf>(); }
    // The pictures go with the test program's run, before the program's own exit.
    void TearDown() override { shelf.reset(); }
    std::shared_ptr<content::ArtShelf> shelf;
};

SharedArt* const kSharedArt = static_cast<SharedArt*>(::testing::AddGlobalTestEnvironment(new SharedArt));

}  // namespace

std::shared_ptr<content::ArtShelf> SharedArtShelf() {
    // Outside the run (a session made while tests are listed) there is nothing to share.
    return kSharedArt->shelf;
}
