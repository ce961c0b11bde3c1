// Whatever the preference store holds under "Style" and "RightHanded" (missing keys,
// other strings, other numbers, values of the wrong type, a damaged file), the game
// starts and applies the reading the settings' encoding gives.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <variant>

#include "content/scenes/game_session.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "play/game_play.h"
#include "support/platform/temp_dir.h"

namespace {

using Stored = std::variant<std::monostate, int32_t, float, std::string>;

// Stores the value through the setter of the type it holds, with no conversion, so the string "1"
// stays a string under a key that is normally an int. At most one branch matches; the empty
// alternative matches none and leaves the key absent, which is how a row expresses a missing
// setting.
void Put(PreferenceStore& store, const std::string& key, const Stored& value) {
    if (auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// One row: what is put in the store and the reading expected from it. The name also becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct SettingsCase {
    const char* name;
    Stored style;
    Stored hand;
    Enums::Themes theme;  // exactly "Default" reads as Default, any other string as Candy
    bool rightHanded;     // exactly the int 1 is right-handed
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

// An empty pair of braces means the key isn't stored. Style falls back in two ways: a missing
// value or one of another type reads as Default, while an unknown string reads as Candy. So
// "default" gives Candy, yet the int 1 gives Default.
const SettingsCase kCases[] = {
    {"Missing", {}, {}, Enums::Themes::Default, false},
    {"DefaultAndLeft", std::string("Default"), int32_t{0}, Enums::Themes::Default, false},
    {"CandyAndRight", std::string("Candy"), int32_t{1}, Enums::Themes::Candy, true},
    {"LowerCaseStyle", std::string("default"), int32_t{0}, Enums::Themes::Candy, false},
    {"EmptyStyle", std::string(""), {}, Enums::Themes::Candy, false},
    {"HandTwo", {}, int32_t{2}, Enums::Themes::Default, false},
    {"HandMinusOne", {}, int32_t{-1}, Enums::Themes::Default, false},
    {"HandStoredAsFloat", {}, 1.0f, Enums::Themes::Default, false},
    {"HandStoredAsString", {}, std::string("1"), Enums::Themes::Default, false},
    {"StyleStoredAsInt", int32_t{1}, {}, Enums::Themes::Default, false},
    {"StyleStoredAsFloat", 2.5f, int32_t{1}, Enums::Themes::Default, true},
};

class StoredSettingsTest : public ::testing::TestWithParam<SettingsCase> {
protected:
    // A member, so it is in place before the test body makes its session and outlives that
    // session.
    Log::Capture log;
};

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper and not
// the calling test, so callers make it their last step.
void ExpectGameStarted(GameSession& s, Enums::Themes theme, bool right, const std::string& what) {
    ASSERT_TRUE(s.ReachWaiting()) << what;
    GamePlay* play = GamePlay::Instance();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GameThemes, theme) << what;
    // Exactly one landscape layout may be active, so both are checked: right-handed play needs the
    // right one on and the left one off.
    EXPECT_EQ(play->LandscapeRightTransform->ActiveSelf(), right) << what;
    EXPECT_EQ(play->LandscapeLeftTransform->ActiveSelf(), !right) << what;
    // The theme is stored back in its normal form.
    EXPECT_EQ(s.engine.Preferences().GetString("Style"), theme == Enums::Themes::Candy ? "Candy" : "Default");
    EXPECT_TRUE(s.ChooseModeAndDeal()) << what;
}

TEST_P(StoredSettingsTest, GameStartsWithTheReadingOfTheStoredValues) {
    const SettingsCase c = GetParam();
    GameSession s({.prepare = [&](Engine& e) {
        Put(e.Preferences(), "Style", c.style);
        Put(e.Preferences(), "RightHanded", c.hand);
    }});
    ExpectGameStarted(s, c.theme, c.rightHanded, c.name);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredSettingsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(StoredSettingsFileTest, DamagedFileStartsTheGameWithTheDefaults) {
    Log::Capture log;
    TempDir dir;
    const std::string path = dir.File("preferences.json");
    // Both settings are readable before the damage begins, yet the test expects Default and
    // left-handed: a file that fails to parse counts as a whole, with nothing salvaged from its
    // intact start.
    TempDir::WriteFile(path, "{\"Style\": \"Candy\", \"RightHanded\": 1, \x01\x02 not json at all");
    // The directory and path are declared before the session, so they are destroyed after it and
    // outlive the store that uses them.
    GameSession s({.prepare = [&](Engine& e) { e.SetPreferences(std::make_unique<FilePreferenceStore>(path)); }});
    ExpectGameStarted(s, Enums::Themes::Default, false, "damaged file");
}

TEST(StoredSettingsFileTest, SettingsOfAnEarlierRunAreApplied) {
    Log::Capture log;
    TempDir dir;
    const std::string path = dir.File("preferences.json");
    {
        // The inner scope ends this store before the session opens a second one on the same path,
        // so the values can reach the game only through the file.
        FilePreferenceStore earlier(path);
        earlier.SetString("Style", "Candy");
        earlier.SetInt("RightHanded", 1);
    }
    GameSession s({.prepare = [&](Engine& e) { e.SetPreferences(std::make_unique<FilePreferenceStore>(path)); }});
    ExpectGameStarted(s, Enums::Themes::Candy, true, "earlier run");
}

}  // namespace
