#include "scenes/game/Wiring.h"

#include "levels/LevelDatacontainer.h"
#include "levels/LevelSelectionPanel.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "play/Death.h"
#include "play/Gamemanager.h"
#include "play/PreEndline.h"
#include "presentation/ChestOpening.h"
#include "presentation/ShownText.h"
#include "progress/CompletionCountIn.h"
#include "progress/Currencymanager.h"
#include "progress/Savemanager.h"
#include "progress/TimedReward.h"
#include "puzzle/FormationUIManager.h"
#include "puzzle/MiniPuzzle.h"
#include "puzzle/ScoreManager.h"
#include "scenes/SceneCommon.h"
#include "scenes/VisibilityHooks.h"
#include "scenes/game/FormationRig.h"
#include "scenes/game/HudRig.h"
#include "scenes/game/PromptQueue.h"
#include "scenes/game/ScoreRig.h"
#include "shooter/PlayerController.h"
#include "shooter/Switcher.h"

// Every hook of the game scene that more than one part answers, and every
// handler on it in firing order. Hooks a single rig answers for itself (its
// own buttons) stay in that rig's wire(). The pipe's animation events
// ("UpdateText_LevelCompelete", then "deActive", at the end of its pour) are
// answered by the Disable on every pipe the puzzle makes; Disable binds them
// itself because a pipe is made long after the scene is built.
namespace game {
namespace {

// The character in play (the shown one of the holder) takes `trigger`; the
// others are left alone so a character chosen later does not start mid-mood.
engine::EventHook::Action cue_character(const engine::Ref<PlayerController>& shooter, const char* trigger) {
    return [shooter, trigger] {
        const PlayerController* plc = shooter.get();
        const engine::GameObject* holder = plc ? plc->CharacterHolder.get() : nullptr;
        if (!holder) return;
        for (engine::GameObject* character : holder->children())
            if (auto* animator = character->get<engine::Animator>(); animator && character->active_self())
                animator->set_trigger(trigger);
    };
}

// TileManager.levelComplete_e, raised on every level load after the
// puzzle's texts, the cells and the lanes are set up:
//   1. the shooter takes the level's bottles; the flight slots start over;
//      the per-colour switches show the new bottles;
//   2. the near-end zone empties and the end line is armed again;
//   3. the combo counters start over; only the combos the level asks for show;
//   4. the HUD shows the level's number.
//   5. the formation display shows the new level's combos alone;
//   6. the score rows of the level before are cleared away;
//   7. the character stands again ("Stand").
void wire_level_load(GameParts& parts) {
    TileManager* loader = parts.loader.get();
    if (!engine::expect(loader, *parts.log, "the game scene has no TileManager")) return;
    with(
        [loader, &parts](Gamemanager& gm) {
            engine::Ref<PlayerController> plc = parts.shooter;
            loader->levelComplete_e.add(on(gm, [plc](Gamemanager& g) {
                if (plc) plc->take_level_bottles();
                g.ResetMiniPuzzlepositionCounter();
            }));
        },
        parts.gm);
    // The switches show the bottles the shooter has just taken.
    for (const engine::Ref<Switcher>& ref : parts.colour_switches)
        if (Switcher* s = ref.get()) loader->levelComplete_e.add(on(*s, [](Switcher& sw) { sw.UpdateColorEvent(); }));
    engine::Ref<PreEndline> near_end = parts.near_end;
    engine::Ref<Death> death = parts.end_line;
    loader->levelComplete_e.add([near_end, death] {
        if (near_end) near_end->ResetHitobjects();
        if (death) death->SetunsetHit(false);
    });
    with(
        [loader, &parts](MiniPuzzle& puzzle) {
            std::vector<engine::ObjectHandle> bottles;
            for (const auto& text : parts.combo_texts)
                if (text) bottles.push_back(text->game_object().parent());
            loader->levelComplete_e.add(on(puzzle, [bottles](MiniPuzzle& mp) {
                mp.ResetStats();
                mp.ResetComboBottleColor();
                mp.UpdateAllTexts();
                for (std::size_t c = 0; c < bottles.size(); ++c)
                    if (bottles[c]) bottles[c]->set_active(mp.required(static_cast<int>(c) + 1) > 0);
            }));
        },
        parts.puzzle);
    with(
        [loader](engine::UiText& label) {
            loader->levelComplete_e.add(on(*loader, [text = engine::Ref<engine::UiText>(&label)](TileManager& t) {
                if (text) show_said(*text, level_label(t.currentLevel_toLoad));
            }));
        },
        parts.level_number_text);
    with([loader](FormationUIManager& display) { loader->levelComplete_e.add(on(display, redraw_formation)); },
         parts.formation);
    engine::ObjectHandle label = parts.score_label;
    with(
        [loader, label](ScoreManager& scores) {
            loader->levelComplete_e.add(on(scores, [label](ScoreManager& s) { clear_score(s, label.get()); }));
        },
        parts.scores);
    loader->levelComplete_e.add(cue_character(parts.shooter, "Stand"));
}

// While a tutorial panel is up, the pause it brings shows no pause panel:
// the tutorial's own close button lets the game run again.
bool tutorial_showing(const std::vector<engine::ObjectHandle>& panels) {
    for (const auto& panel : panels)
        if (panel && panel->active_self()) return true;
    return false;
}

// The controller's own hooks.
void wire_controller(GameParts& parts) {
    Gamemanager* gm = parts.gm.get();
    if (!engine::expect(gm, *parts.log, "the game scene has no Gamemanager")) return;
    // LevelComplete_e: the player goes on from the level-complete panel; after
    // the last level the finale says so before the game goes back to its
    // first scene (the lanes behind it stay shut: it blocks play).
    engine::ObjectHandle finale = parts.finished_panel;
    with(
        [gm, finale](TileManager& loader) {
            gm->LevelComplete_e.add(on(loader, [finale](TileManager& t) {
                if (engine::GameObject* panel = finale.get(); panel && t.at_last_level())
                    panel->set_active(true);
                else
                    t.LoadNextLevel();
            }));
        },
        parts.loader);
    // RetryEvent: the end panels close and the level loads afresh.
    engine::Ref<TileManager> tm = parts.loader;
    gm->RetryEvent.add(on(*gm, [tm](Gamemanager& g) {
        g.UnsetGameOver();
        if (g.level_complete()) g.UnsetLevelComplete();
        if (tm) tm->LoadLevel_ByIndex();
    }));
    // LevelComplete_panel_event: the stars show at full size; the panel
    // offers the mystery bottle (its button ready for one press) or Next;
    // the score rows are filled, the formation display goes; the character
    // cheers ("Happy").
    engine::ObjectHandle star_group = parts.star_group;
    engine::Ref<engine::Button> mystery = parts.mystery_button;
    gm->LevelComplete_panel_event.add(on(*gm, [star_group, mystery](Gamemanager& g) {
        if (star_group) star_group->set_local_scale({1, 1});
        g.SetStars();
        g.CheckButtonTodisplayAfterLevelComplete();
        if (mystery) mystery->interactable = true;
    }));
    // ... and then lights its stars again one by one, and counts the coins up.
    with(
        [gm](CompletionCountIn& count_in) {
            gm->LevelComplete_panel_event.add(on(count_in, [](CompletionCountIn& c) { c.begin(); }));
        },
        parts.completion_count_in);
    with(
        [gm](ScoreManager& scores) {
            gm->LevelComplete_panel_event.add(on(scores, [](ScoreManager& s) { s.ScoreEvaluation(); }));
        },
        parts.scores);
    with([gm](FormationUIManager& display) { gm->LevelComplete_panel_event.add(on(display, hide_formation)); },
         parts.formation);
    gm->LevelComplete_panel_event.add(cue_character(parts.shooter, "Happy"));
    // PauseEvent and UNPauseEvent: the pause panel.
    engine::ObjectHandle pause_panel = parts.pause_panel;
    const std::vector<engine::ObjectHandle> tutorials = parts.tutorial_panels;
    gm->PauseEvent.add([pause_panel, tutorials] {
        if (pause_panel && !tutorial_showing(tutorials)) pause_panel->set_active(true);
    });
    gm->UNPauseEvent.add([pause_panel] {
        if (pause_panel) pause_panel->set_active(false);
    });
}

// The end panels, the skip offer and the level selection.
void wire_panels(GameParts& parts) {
    Gamemanager* gm = parts.gm.get();
    if (!engine::expect(gm, *parts.log, "the game scene has no Gamemanager")) return;
    // Skipping the last level ends the game as winning it does: at the finale.
    engine::ObjectHandle finale = parts.finished_panel;
    engine::Ref<TileManager> tm = parts.loader;
    with(
        [finale, tm](engine::Button& skip, Currencymanager& cm) {
            skip.on_click.add(on(cm, [finale, tm](Currencymanager& c) {
                const TileManager* tiles = tm.get();
                if (!finale || !tiles || !tiles->at_last_level()) {
                    c.skip_level_and_go_on();
                    return;
                }
                if (c.skip_level()) finale->set_active(true);
            }));
        },
        parts.skip_button, parts.cm);
    // Every time the game-over panel shows is a failed attempt; after enough
    // of them the skip is offered on it. It says which rule lost the level,
    // and the character hangs its head ("Sad").
    if (engine::GameObject* lost = parts.game_over_panel.get()) {
        engine::Ref<engine::UiText> hint = parts.loss_text;
        hooks_of(*lost).shown.add(on(*gm, [hint](Gamemanager& g) {
            g.CheckToDisplayLevelSkip();
            const TileManager* tiles = g.TM.get();
            const LevelDatacontainer* level = tiles ? tiles->current_level_data() : nullptr;
            const bool hearts = !level || level->heart != Hearts::cant_use_hearts;
            if (hint) show_said(*hint, loss_hint(g.loss_reason(), hearts, g.out_of_reach_combo()));
        }));
        hooks_of(*lost).shown.add(cue_character(parts.shooter, "Sad"));
    }
    engine::GameObject* screen = parts.select_screen.get();
    if (!engine::expect(screen, *parts.log, "the game scene has no select_screen")) return;
    auto& screen_hooks = screen->add<VisibilityHooks>();
    engine::Ref<Currencymanager> cm = parts.cm;
    screen_hooks.shown.add([cm] {
        if (cm) {
            cm->DisplayCoin();
            cm->ShowTotalStars();
        }
    });
    // The buttons show the save as it is now: a level just won or improved
    // shows its stars and its completed picture.
    with(
        [&screen_hooks](LevelSelectionPanel& panel, Savemanager& sm) {
            engine::Ref<Savemanager> save = &sm;
            screen_hooks.shown.add(on(panel, [save](LevelSelectionPanel& p) {
                if (save) p.UpdateAllButtons(save->mysavedata.Levelunlocked);
            }));
        },
        parts.select_panel, parts.sm);
    screen_hooks.hidden.add(on(*gm, [](Gamemanager& g) {
        g.SetisRetrying(false);
        g.ResetSkipLevel();
    }));
    engine::ObjectHandle shown = screen;
    if (engine::Button* back = parts.complete_levels_button.get())
        back->on_click.add(on(*gm, [shown](Gamemanager& g) {
            g.SetisRetrying(true);  // back to the levels, not on to the next one
            g.UnsetLevelComplete();
            if (shown) shown->set_active(true);
        }));
    if (engine::Button* back = parts.game_over_levels_button.get())
        back->on_click.add(on(*gm, [shown](Gamemanager& g) {
            g.UnsetGameOver();
            if (shown) shown->set_active(true);
        }));
}

// The play HUD under the panels: the combo bar leaves while any panel is
// up (the panels are wider than the room it leaves them), and the pause
// button while an end panel (or the finale) is, so nothing sticks out past
// a panel and "Paused" cannot open over an end panel.
void wire_hud_under_panels(GameParts& parts) {
    std::vector<engine::ObjectHandle> panels{parts.pause_panel, parts.level_complete_panel, parts.game_over_panel,
                                             parts.finished_panel};
    engine::ObjectHandle bar = parts.combo_bar;
    engine::ObjectHandle pause_button =
        parts.pause_button ? engine::ObjectHandle(&parts.pause_button->game_object()) : engine::ObjectHandle();
    auto refresh = [panels, bar, pause_button] {
        bool any = false, end = false;
        for (std::size_t i = 0; i < panels.size(); ++i) {
            const bool shown = panels[i] && panels[i]->active_self();
            any = any || shown;
            end = end || (shown && i > 0);
        }
        if (bar) bar->set_active(!any);
        if (pause_button) pause_button->set_active(!end);
    };
    for (const auto& panel : panels) {
        if (!panel) continue;
        VisibilityHooks& hooks = hooks_of(*panel.get());
        hooks.shown.add(refresh);
        hooks.hidden.add(refresh);
    }
    // An end panel that comes while the game is paused (a completion with no
    // pipe to wait for) ends the pause: its buttons wait on game time.
    Gamemanager* gm = parts.gm.get();
    if (!engine::expect(gm, *parts.log, "the game scene has no Gamemanager")) return;
    engine::ObjectHandle pause_panel = parts.pause_panel;
    for (std::size_t i = 1; i < panels.size(); ++i)
        if (panels[i])
            hooks_of(*panels[i].get()).shown.add(on(*gm, [pause_panel](Gamemanager& g) {
                if (pause_panel && pause_panel->active_self()) g.OnClickUNPause();
            }));
}

// The update, consent and rating prompts, one at a time. Allowing tracking
// starts it.
void wire_prompts(GameParts& parts) {
    PromptQueue::wire({parts.update_panel, parts.consent_panel, parts.ratings_panel});
    engine::ObjectHandle tracking = parts.tracking;
    if (engine::Button* allow = parts.consent_allow_button.get())
        allow->on_click.add([tracking] {
            if (tracking) tracking->set_active(true);
        });
}

// The mystery reward, from a mystery bottle or from the chest.
void wire_rewards(GameParts& parts) {
    Currencymanager* cm = parts.cm.get();
    if (!engine::expect(cm, *parts.log, "the game scene has no Currencymanager")) return;
    engine::ObjectHandle panel = parts.reward_panel;
    // The grant first, so the panel opens on the balances after it.
    auto draw = on(*cm, [panel](Currencymanager& c) {
        c.RandomMysteryReward();
        if (panel) panel->set_active(true);
    });
    // The chest button: the chest closes for its wait, then the draw.
    with(
        [&draw](engine::Button& button, TimedReward& chest) {
            button.on_click.add(on(chest, [](TimedReward& t) { t.OnClickOpenChest(); }));
            button.on_click.add(draw);
        },
        parts.chest_button, parts.chest);
    if (ChestOpening* opening = parts.chest_opening.get())
        if (engine::Button* button = parts.chest_button.get())
            button->on_click.add(on(*opening, [](ChestOpening& o) { o.play(); }));
    Gamemanager* gm = parts.gm.get();
    if (!engine::expect(gm, *parts.log, "the game scene has no Gamemanager")) return;
    // MysteryRewardEvent_entry: the draw shows on the reward panel.
    gm->MysteryRewardEvent_entry.add(draw);
    // MysteryRewardEvent_exit: the opened bottle's button gives way to Next.
    engine::ObjectHandle mystery = parts.mystery_button ? &parts.mystery_button->game_object() : nullptr;
    engine::ObjectHandle next = parts.next_button ? &parts.next_button->game_object() : nullptr;
    gm->MysteryRewardEvent_exit.add([mystery, next] {
        if (mystery) mystery->set_active(false);
        if (next) next->set_active(true);
    });
}

}  // namespace

void wire_shared_hooks(GameParts& parts) {
    wire_controller(parts);
    wire_level_load(parts);
    wire_panels(parts);
    wire_hud_under_panels(parts);
    wire_prompts(parts);
    wire_rewards(parts);
}

}  // namespace game
