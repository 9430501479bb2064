// The audio manager's template and the emitter template its pool copies.
#include "content/AudioTemplates.h"

#include <utility>

#include "content/ProceduralClips.h"
#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "race/RaceAudio.h"

// Builds the two audio prefabs, each a function-local static made on the first call and returned
// by value. The manager's builder sets up a looping music source, instantiates the emitter prefab
// under its own root to fill the pool, then hands the race audio its clips. An emitter must
// therefore keep its AudioObject on the prefab's root, where the pool looks for it.
engine::Prefab AudioObjectTemplate() {
    static const engine::Prefab prefab("AudioObject", [](engine::GameObject& root) {
        auto* source = root.addComponent<engine::AudioSource>();
        source->setSpatialBlend(1.0f);
        // Cars and crashes are heard across a street block and fade out beyond it.
        source->setDistances(8.0f, 120.0f);
        root.addComponent<AudioObject>()->mAudioSource = source;
    });
    return prefab;
}

engine::Prefab AudioManagerTemplate() {
    static const engine::Prefab prefab("AudioManager", [](engine::GameObject& root) {
        engine::GameObject* music = engine::createObject("BGM", &root.transform());
        auto* bgm = music->addComponent<engine::AudioSource>();
        bgm->setClip(ProceduralClips::menuMusic());
        bgm->setLoop(true);
        bgm->playOnAwake = true;

        auto* manager = root.addComponent<AudioManager>();
        manager->mBGMAudio = bgm;
        // The emitters are children of the manager, and each is stored as its AudioObject, not as
        // its game object.
        for (int i = 0; i < kAudioPoolSize; ++i) {
            engine::GameObject* emitter = AudioObjectTemplate().instantiate(&root.transform());
            manager->mAudioList.emplace_back(emitter->getComponent<AudioObject>());
        }

        auto* race = root.addComponent<RaceAudio>();
        using Cue = RaceAudio::Cue;
        const std::pair<Cue, engine::ClipPtr> cues[] = {
            {Cue::Ram, ProceduralClips::hit()},
            {Cue::Explosion, ProceduralClips::explosion()},
            {Cue::Coin, ProceduralClips::coin()},
            {Cue::Launch, ProceduralClips::launch()},
            {Cue::Landing, ProceduralClips::landing()},
            {Cue::Boost, ProceduralClips::boost()},
            {Cue::SlowDown, ProceduralClips::slowDown()},
            {Cue::Beep, ProceduralClips::countdownBeep()},
            {Cue::Go, ProceduralClips::countdownGo()},
            {Cue::Fanfare, ProceduralClips::fanfare()},
            {Cue::Sting, ProceduralClips::sting()}};
        // The cue's value is the index of its clip, so the table above may stand in any order, but
        // a new cue needs a row there to receive a clip here.
        for (const auto& [cue, clip] : cues)
            race->mCueClips[static_cast<std::size_t>(cue)] = clip;
        race->mMotorClip = ProceduralClips::motorLoop();
        race->mMenuMusic = ProceduralClips::menuMusic();
        race->mRaceMusic = ProceduralClips::raceMusic();
    });
    return prefab;
}
