#include <memory>

#include <benchmark/benchmark.h>

#include "bait/popup_bait.h"
#include "bait/popup_bait_confirm.h"
#include "bait/popup_bait_used.h"
#include "common/game_events.h"
#include "engine/engine.h"
#include "model/wf_manager.h"
#include "rules/bait.h"
#include "save/save_data.h"
#include "support/headless_stage.h"
#include "ui/popup_monthly_event.h"
#include "ui/tutorial.h"

namespace {

// A running tank-view stand-in with its population manager.
struct TankView {
    testing_support::HeadlessStage world;
    engine::Layer* layer = nullptr;
    std::unique_ptr<WF_Manager> manager;

    TankView() {
        auto scene = engine::Scene::create();
        layer = scene->addChild(engine::Layer::create());
        world.stage().runWithScene(std::move(scene));
        manager = std::make_unique<WF_Manager>(layer);
    }
};

// Building a popup, running its creation step and adding it over the tank view. Each round
// also closes the popup and frees it, so the figure is an upper bound for the opening alone.
template <class MakePopup>
void buildAndAdd(benchmark::State& state, MakePopup make) {
    TankView tank;
    for (auto _ : state) {
        std::unique_ptr<Popup> popup = make(tank);
        popup->setSoundPath(Popup::kButtonSoundPath);
        popup->init();
        Popup* shown = tank.layer->addChild(std::move(popup), 1000);
        benchmark::DoNotOptimize(shown);
        shown->closePopup();
        tank.world.stage().freeReleasedNodes();
    }
}

void BM_OpenBaitChoice(benchmark::State& state) {
    buildAndAdd(state, [](TankView& t) { return std::make_unique<Popup_Bait>(t.manager.get()); });
}
BENCHMARK(BM_OpenBaitChoice)->Unit(benchmark::kMicrosecond);

void BM_OpenBaitConfirmation(benchmark::State& state) {
    buildAndAdd(state, [](TankView& t) {
        return std::make_unique<PopupBaitConfirm>(std::make_unique<BaitUltraRare>(t.manager.get()));
    });
}
BENCHMARK(BM_OpenBaitConfirmation)->Unit(benchmark::kMicrosecond);

void BM_OpenBaitResult(benchmark::State& state) {
    buildAndAdd(state, [](TankView&) { return std::make_unique<Popup_BaitUsed>(true); });
}
BENCHMARK(BM_OpenBaitResult)->Unit(benchmark::kMicrosecond);

void BM_OpenTutorialPage(benchmark::State& state) {
    buildAndAdd(state, [](TankView& t) {
        auto page = std::make_unique<Popup_Tutorial1>();
        page->setScene(t.layer);
        return page;
    });
}
BENCHMARK(BM_OpenTutorialPage)->Unit(benchmark::kMicrosecond);

void BM_OpenMonthlyEvent(benchmark::State& state) {
    buildAndAdd(state, [](TankView&) { return std::make_unique<Popup_MonthlyEvent>(); });
}
BENCHMARK(BM_OpenMonthlyEvent)->Unit(benchmark::kMicrosecond);

// The heaviest bait: May's ultra-rare bait, with the tank view answering the event by adding
// the bonus table into the weights. Coins are topped up (one store write) each round.
void BM_ApplyBait(benchmark::State& state) {
    TankView tank;
    tank.layer->addCustomEventListener(GameEvent::kApplyBait,
                                       [](engine::CustomEvent&) { WF_Manager::renewProbability(); });
    engine::Store& store = tank.world.store();
    store.setInt(SaveKey::kEventMonth, 4);
    for (auto _ : state) {
        store.setInt(SaveKey::kPossessCoin, 1500);
        Table::init();
        BaitUltraRare bait(tank.manager.get());
        bait.applyEffect();
        benchmark::DoNotOptimize(WF_Manager::wfProbability.data());
    }
}
BENCHMARK(BM_ApplyBait)->Unit(benchmark::kMicrosecond);

}  // namespace
