#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

// Builds a screen: a scene with the given name holding one full-screen layer of the screen's
// class at the given z-order. A layer whose set-up fails is destroyed at once and the scene is
// handed back without it.
template <class ScreenLayer>
std::unique_ptr<engine::Scene> createScreenScene(const std::string& sceneName, int layerZOrder) {
    std::unique_ptr<engine::Scene> scene = engine::Scene::create();
    scene->setName(sceneName);
    auto layer = std::make_unique<ScreenLayer>();
    if (layer->init()) scene->addChild(std::move(layer), layerZOrder);
    return scene;
}
