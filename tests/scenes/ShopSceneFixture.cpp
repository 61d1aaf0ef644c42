/*
 * Runs the real shop scene without a window and gives tests a player's view of it: totals to set,
 * texts to read, buttons to press. The constructor prepares the engine and the in-memory profile,
 * then open() loads the content, registers the scenes and steps the first frame, so a test opens
 * before it looks up or presses anything. Lookups by name go through find(), which text(), press()
 * and popoverShown() share. A press is fed in as touches at a screen point, so whatever covers a
 * button also matters to the test.
 */
#include "scenes/ShopSceneFixture.h"

#include <cstdlib>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "platform/adverts/AdService.h"
#include "platform/content/Translations.h"
#include "platform/scene/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/pictures/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "scenes/ShopScene.h"
#include "economy/ShopCatalogue.h"
#include "shop/AdPlayer.h"
#include "shop/ShopPopover.h"

namespace jp::test {

// The header declares store_ before profile_, so the store exists by the time the profile is built
// on it. The fixed seed makes random choices repeat from run to run, and the audio state starts at
// 1.
ShopSceneFixture::ShopSceneFixture() : store_(SettingsStore::openInMemory()), profile_(*store_) {
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    engine().setScreenSize(screenWidth, screenHeight);
    Random::seed(7);
    setTotals(0, 0, 0);
    store_->setInt(PlayerProfileData::audioStateKey, 1);
}

ShopSceneFixture::~ShopSceneFixture() = default;

GameServices ShopSceneFixture::services() { return GameServices::of(engine(), *adverts_, profile_); }

// Changing the pointer alone reaches only what services() hands out later. The players already in
// the open scene are given the new service one by one, hidden ones included.
void ShopSceneFixture::useAdverts(AdService& adverts) {
    adverts_ = &adverts;
    for (AdPlayer* player : engine().scene().findComponents<AdPlayer>(true)) player->adverts = &adverts;
}

// Each content fault becomes a test failure of its own before the method gives up, so one run
// names them all. Both scenes are registered before the shop loads, as its way back needs a scene
// to go to.
bool ShopSceneFixture::open() {
    const char* contentOverride = std::getenv("JETPURR_CONTENT_DIR");
    const auto faults = GameContent::load(
        engine(), AppPaths::contentRoot(contentOverride ? contentOverride : "", JETPURR_CONTENT_DIR, ""), &profile_);
    for (const auto& fault : faults) ADD_FAILURE() << fault;
    if (!faults.empty()) return false;
    ShopScene::registerScene(services());
    SceneManager::registerScene("CatSelectScene", [] { SceneObject::create("Cat Select Stand-in"); });
    if (!engine().loadSceneNow(ShopScene::sceneName)) return false;
    step();
    return true;
}

void ShopSceneFixture::setTotals(int coins, int gems, int inf) {
    store_->setInt(profile_.totalCoinsKey, coins);
    store_->setInt(profile_.totalGemsKey, gems);
    store_->setInt(profile_.totalInfKey, inf);
}

int ShopSceneFixture::coins() const { return profile_.totalCoins(); }
int ShopSceneFixture::gems() const { return profile_.totalGems(); }
int ShopSceneFixture::inf() const { return profile_.totalInf(); }

// "Buy GemsSmall/Label" splits at its first slash into the object "Buy GemsSmall" and its child
// "Label". A missing parent gives null, like a missing child.
SceneObject* ShopSceneFixture::find(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return engine().scene().find(name);
    SceneObject* top = engine().scene().find(name.substr(0, slash));
    return top ? top->findChild(name.substr(slash + 1)) : nullptr;
}

// The checks here don't stop the test. A missing text reads as empty but has already failed, so
// comparing it with "" can't hide the loss.
std::string ShopSceneFixture::text(const std::string& objectName) {
    SceneObject* object = find(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    const Text* t = object ? object->getComponent<Text>() : nullptr;
    EXPECT_NE(t, nullptr) << objectName;
    return t ? t->text() : std::string();
}

std::shared_ptr<ShopItem> ShopSceneFixture::offer(const std::string& assetName) {
    auto item = Engine::current().owned<ShopCatalogue>().find(assetName);
    EXPECT_NE(item, nullptr) << assetName;
    return item;
}

void ShopSceneFixture::press(const std::string& widgetName) {
    SceneObject* object = find(widgetName);
    ASSERT_NE(object, nullptr) << widgetName;
    const RectTransform& rect = *object->getComponent<RectTransform>();
    SceneObject* viewport = find("Offer List Viewport");
    ScrollView* list = viewport ? viewport->getComponent<ScrollView>() : nullptr;
    // Below the bottom edge or under the header band: the list is dragged to it.
    const bool inList = list && object->getComponentInParent<ScrollView>() == list;
    // Screen y grows upwards, so a larger offset lifts a widget that lies too low: a centre at
    // -250 goes to -50, then 150, and the loop ends. The limit of 20 tries ends the loop where the
    // list can't scroll any further.
    for (int tries = 0; inList && tries < 20 && rect.screenRect().centre().y < 60.0f; ++tries) {
        list->scrollTo(list->offset() + 200.0f);
    }
    for (int tries = 0; inList && tries < 20 && rect.screenRect().centre().y > screenHeight - 500.0f; ++tries) {
        list->scrollTo(list->offset() - 200.0f);
    }
    // Taken after the scrolling, since the widget has moved with the list.
    const Vector2 centre = rect.screenRect().centre();
    touchDown(centre.x, centre.y);
    step();
    touchUp(centre.x, centre.y);
    step();
}

bool ShopSceneFixture::popoverShown() {
    SceneObject* popover = find("Shop Popover");
    return popover && popover->getComponent<ShopPopover>()->isShown();
}

} // namespace jp::test
