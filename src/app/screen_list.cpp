/*
 * Hands the scene flow a builder function per screen, so that a screen can be named by its Screen
 * value.
 */
#include "app/screen_list.h"

#include "common/scene_flow.h"
#include "game/game_scene.h"
#include "picturebook/picture_book_scene.h"
#include "shop/shop_scene.h"

void ScreenList::install() {
    SceneFlow::setBuilder(Screen::Game, &GameScene::createScene);
    SceneFlow::setBuilder(Screen::Shop, &ShopScene::createScene);
    SceneFlow::setBuilder(Screen::PictureBook, &PictureBookScene::createScene);
}
