#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "levels/RatingPrompt.h"
#include "levels/TileManager.h"
#include "platform/services/PlayerConsent.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/PanelFadeOut.h"
#include "puzzle/MiniPuzzle.h"
#include "scenes/game/RatingRig.h"
#include "scenes/game/StoreLinkFailure.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const fs::path shipped = fs::path(BL_SOURCE_DIR) / "assets/levels";

// The shipped levels from level 15 on, played through the level-complete
// panel's Next button: what the formation display and the score rows show.
class Goals : public GameSceneFixture {
protected:
    void SetUp() override {
        content.show_tutorials = false;
        open(shipped, 14);
    }
    engine::GameObject* find(const char* name) { return world.find_by_name(name, true); }
    // The formation layouts shown, by name, and the pictures the shown one
    // holds, by sprite name.
    std::string formation() {
        std::string out;
        for (engine::GameObject* layout : find("Formationpanel")->children()) {
            if (!layout->active_self()) continue;
            out += layout->name() + ":";
            for (engine::GameObject* child : layout->children()) {
                auto* image = child->get<engine::UiImage>();
                if (child->active_self() && image) out += " " + sprite_name(*image);
            }
        }
        if (find("Star Mode")->active_self()) out += "Star Mode";
        return out;
    }
    std::string sprite_name(const engine::UiImage& image) {
        for (const char* name : {"bottle_red", "bottle_green", "bottle_blue", "formation_final"})
            if (image.sprite.image == assets.sprite(name).image) return name;
        return "?";
    }
    // The rows of the score panel shown under "Score", each as its
    // picture, count and score ("[bottle_red 2/2 2X10]"), and the total.
    std::string score() {
        std::string out;
        if (!find("Score Label")->active_self()) return "no score";
        for (const char* name : {"ScorePanel1", "ScorePanel2", "ScorePanel3"}) {
            engine::GameObject* panel = find(name);
            if (!panel->active_self()) continue;
            for (engine::GameObject* row : panel->children()) {
                std::string shown;
                if (auto* picture = row->find_child("Picture"); picture->active_self())
                    shown += sprite_name(*picture->get<engine::UiImage>()) + " ";
                if (auto* count = row->find_child("Count"); count->active_self())
                    shown += count->get<engine::UiText>()->text + " ";
                out += "[" + shown + row->get_in_children<engine::UiText>(true)->text + "]";
            }
        }
        if (engine::GameObject* total = find("Total Row"); total->active_self())
            out += " " + total->find_child("Total Label")->get<engine::UiText>()->text + " " +
                   total->find_child("Total Score")->get<engine::UiText>()->text;
        return out;
    }
    // Every match the level asks for, and one red match more than it asks
    // for (the count shows what was made): the last pour ends the level.
    void win() {
        MiniPuzzle& puzzle = *world.find_first<MiniPuzzle>();
        const char* tags[] = {"Red", "Green", "Blue"};
        for (int combo = 1; combo <= 3; ++combo)
            for (int i = 0; i < puzzle.required(combo) + (combo == 1 ? 1 : 0); ++i) {
                puzzle.CombineTheMatch(tags[combo - 1]);
                puzzle.ComboBottle();
            }
        for (int frames = 0; frames < 1200 && !gm().level_complete(); ++frames) run(1);
        ASSERT_TRUE(gm().level_complete());
    }
    void play_level(int index) {
        auto* loader = world.find_first<TileManager>();
        loader->OnClick_LeveltoLoad(index);
        loader->LoadLevel_ByIndex();
        run(1);
    }
    void next() {
        ASSERT_TRUE(find("LevelCompletePanel")->find_child("Next Button")->get<engine::Button>()->click());
        run(2);
    }
};

TEST_F(Goals, EachLevelShowsItsOwnGoalAndTheCompletePanelItsScore) {
    struct Step {
        const char* formation;
        const char* score;
    };
    const Step steps[] = {
        // level 15: green and blue
        {"Two Combos: bottle_green bottle_blue formation_final",
         "[bottle_green 1/1 1X10][bottle_blue 2/2 2X10] Total 30"},
        // level 16: a fixed score, its picture and no count
        {"One Combo: formation_final", "[formation_final 150] Total 150"},
        // level 17: "Red Wall", one red match made past the two asked for
        {"One Combo: bottle_red", "[bottle_red 3/2 2X10] Total 20"},
        // level 18: star mode keeps panel 1's text and shows no total
        {"Star Mode", "[Stars]"},
        {"Three Combos: bottle_red bottle_green bottle_blue formation_final",
         "[bottle_red 2/1 1X10][bottle_green 1/1 1X10][bottle_blue 1/1 1X10] Total 30"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.formation);
        run(1);
        EXPECT_EQ(formation(), step.formation);
        EXPECT_EQ(score(), "no score") << "the score shows on the complete panel only";
        win();
        EXPECT_EQ(formation(), "") << "completing the level clears the display";
        EXPECT_EQ(score(), step.score);
        next();
    }
}

TEST_F(Goals, AOneComboLevelShowsItsNameAndAFakeOneDoesNotKeepIt) {
    play_level(16);  // level 17
    EXPECT_EQ(find("One Combo")->find_child("Name")->get<engine::UiText>()->text, "Red Wall");
    // Goes backwards on purpose: both levels use the "One Combo" layout, so a name left over from
    // level 17 would still be there.
    play_level(15);  // level 16
    EXPECT_EQ(find("One Combo")->find_child("Name")->get<engine::UiText>()->text, "");
}

// The rating prompt at the scene's start: with 14 completed levels, until
// it is answered.
class Rating : public GameSceneFixture {
protected:
    void open_with(int completed) {
        write_save(data_folder = scratch / ("rating-" + std::to_string(completed)), completed);
        open(shipped, -1);
    }
    engine::GameObject* prompt() { return world.find_by_name("RatingsPanel", true); }
    engine::GameObject* button(const char* name) {
        return prompt()->find_child("Dimmer")->find_child("Panel")->find_child(name);
    }
};

TEST_F(Rating, ThirteenLevelsAreNotEnough) {
    open_with(13);
    EXPECT_FALSE(prompt()->active_self());
    EXPECT_EQ(world.log().count("rate us"), 0u);
}

TEST_F(Rating, FourteenLevelsAskOnceAndAnAnswerIsForGood) {
    open_with(14);
    ASSERT_TRUE(prompt()->active_self());
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Error, "rate us"), 1u);
    // Over the level selection, and its buttons take the tap.
    tap_ui(*button("No Button"));
    EXPECT_FALSE(prompt()->active_self());
    EXPECT_EQ(services.settings.get_int(rating_prompt::key), 1);
    EXPECT_TRUE(world.find_by_name("LevelSelectScreen", true)->active_self());
    EXPECT_FALSE(gm().input) << "the level selection still keeps the lanes shut";

    // Loads the scene again in the same world, so the stored answer alone has to hold the prompt
    // back. The log runs across both loads, hence a count of still 1.
    world.load_scene_now(game_scene);
    run(1);
    EXPECT_FALSE(prompt()->active_self()) << "answered, it is not asked again";
    EXPECT_EQ(world.log().count("rate us"), 1u);
}

// A player past 14 levels who has not yet answered the consent prompt, and
// a newer version out: the prompts come one after the other, never one over
// another, and the lanes stay shut until the last is answered.
TEST_F(Rating, TheConsentAndRatingPromptsComeOneAtATime) {
    engine::PlayerConsent consent(nullptr, true);
    world.services().consent = &consent;
    open_with(14);
    engine::GameObject* consent_prompt = world.find_by_name("Consent Canvas", true);
    ASSERT_TRUE(consent_prompt->active_self());
    EXPECT_FALSE(prompt()->active_self()) << "the rating prompt waits for the consent prompt";
    EXPECT_EQ(world.log().count_prefix(engine::LogLevel::Error, "rate us"), 1u);
    engine::GameObject* update = world.find_by_name("Update Canvas", true);
    update->set_active(true);  // a newer version, made known later
    run(5);
    EXPECT_FALSE(prompt()->active_self());
    EXPECT_FALSE(update->active_self());

    tap_ui(*consent_prompt->find_child("Dimmer")->find_child("Panel")->find_child("Deny Button"));
    EXPECT_FALSE(consent_prompt->active_self());
    ASSERT_TRUE(prompt()->active_self()) << "then the rating prompt, asked for first";
    EXPECT_FALSE(update->active_self());
    tap_ui(*button("No Button"));
    EXPECT_FALSE(prompt()->active_self());
    ASSERT_TRUE(update->active_self()) << "and last the update prompt";
    EXPECT_FALSE(gm().input);
    tap_ui(*update->find_child("Dimmer")->find_child("Panel")->find_child("Later Button"));
    EXPECT_FALSE(update->active_self());
    EXPECT_FALSE(consent_prompt->active_self());
    EXPECT_FALSE(prompt()->active_self());
    world.find_by_name("LevelSelectScreen", true)->set_active(false);
    run_seconds(PanelFadeOut::seconds + 0.05);  // the panels fade out
    EXPECT_TRUE(gm().input);
    world.services().consent = nullptr;  // it goes before the scene does
}

struct RecordingOpener : engine::UrlOpener {
    std::vector<std::string> opened;
    bool works = true;
    bool open(std::string_view url) override {
        opened.emplace_back(url);
        return works;
    }
};

TEST_F(Rating, RateOpensThisPlatformsRatingAddress) {
    RecordingOpener opener;
    world.services().url_opener = &opener;
    content.deployment.store.rating_url = "market://details?id=rate.me";
    content.deployment.store.page_rating_url = "https://rate.example/me";
    open_with(14);
    tap_ui(*button("Rate Button"));
    // A desktop has no store application: the page's https address.
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://rate.example/me"});
    EXPECT_FALSE(prompt()->active_self());
    EXPECT_TRUE(services.settings.has_key(rating_prompt::key));
    world.shutdown();  // before the opener goes
}

TEST_F(Rating, AStoreThatCannotBeOpenedIsToldAndThePromptComesBack) {
    RecordingOpener opener;
    opener.works = false;
    world.services().url_opener = &opener;
    open_with(14);
    tap_ui(*button("Rate Button"));
    ASSERT_TRUE(prompt()->active_self()) << "the prompt stays to say why";
    EXPECT_EQ(world.find_by_name("RatingsPanel", true)
                  ->find_child("Dimmer")
                  ->find_child("Panel")
                  ->find_child("Message")
                  ->get<engine::UiText>()
                  ->text,
              store_failed_text);
    EXPECT_FALSE(button("Rate Button")->active_self());
    tap_ui(*button("No Button"));
    EXPECT_FALSE(prompt()->active_self());
    EXPECT_FALSE(services.settings.has_key(rating_prompt::key)) << "so the loader offers it again later";
    world.shutdown();
}

}  // namespace
}  // namespace game::test
