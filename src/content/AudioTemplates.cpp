// The audio manager's template and the emitter template its pool copies.
#include "content/AudioTemplates.h"

#include "content/ProceduralClips.h"
#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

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
        bgm->setClip(ProceduralClips::musicLoop());
        bgm->setLoop(true);
        bgm->playOnAwake = true;

        auto* manager = root.addComponent<AudioManager>();
        manager->mBGMAudio = bgm;
        for (int i = 0; i < kAudioPoolSize; ++i) {
            engine::GameObject* emitter = AudioObjectTemplate().instantiate(&root.transform());
            manager->mAudioList.emplace_back(emitter->getComponent<AudioObject>());
        }
    });
    return prefab;
}
