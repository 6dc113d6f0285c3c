#pragma once

#include <memory>

#include "engine/ads.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/stage.h"
#include "engine/store.h"

namespace engine {

// What a backend hands the engine when it starts.
struct EngineServices {
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Store> store;
    std::unique_ptr<AudioPlayer> audio;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RandomSource> random;
};

// The one engine of the process: the stage and the services. The game reaches it through
// Engine::get(); the desktop player and the test fixture create it.
class Engine {
public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    Stage& stage() { return *stage_; }
    Platform& platform() { return *services_.platform; }
    Store& store() { return *services_.store; }
    AudioPlayer& audio() { return *services_.audio; }
    AdService& ads() { return *services_.ads; }
    Clock& clock() { return *services_.clock; }
    RandomSource& random() { return *services_.random; }

    // A restart of the game in tests: the store is opened anew from the same place.
    void replaceStore(std::unique_ptr<Store> store) { services_.store = std::move(store); }

private:
    EngineServices services_;
    std::unique_ptr<Stage> stage_;
};

}  // namespace engine
