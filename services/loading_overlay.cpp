/*
 * Builds the waiting card from a clip in the art and drives its parts by name. open is the way in:
 * it creates and stretches the clip, puts it on the stage, then fills the labels and empties the
 * bar. The caller owns the returned object and takes the card down with remove. A label or bar the
 * clip lacks is skipped.
 */
#include "services/loading_overlay.h"

#include <algorithm>
#include <string>

#include "localization/translate_class.h"
#include "runtime/debug_log.h"
#include "runtime/text_field.h"

namespace services {

std::unique_ptr<LoadingOverlay> LoadingOverlay::open(const rt::Library& art, rt::Stage& stage,
                                                     std::string_view symbol) {
  auto clip = art.createClip(symbol);
  if (!clip) {
    rt::debugLog("[AdMob] no loading overlay " + std::string(symbol) + " in the art");
    return nullptr;
  }
  clip->stop();
  clip->setName(std::string(instanceName));
  clip->setX(0);
  clip->setY(0);
  // The art is drawn from its top left corner; stretched to cover exactly the stage.
  if (const auto box = clip->bounds(clip.get()); box && box->right > 0 && box->bottom > 0) {
    clip->setScaleX(stage.stageWidth() / box->right);
    clip->setScaleY(stage.stageHeight() / box->bottom);
  }
  stage.addChild(clip);
  std::unique_ptr<LoadingOverlay> overlay(new LoadingOverlay(std::move(clip)));
  overlay->fillLabels();
  overlay->setProgress(0);
  return overlay;
}

std::vector<rt::ArtExpectation> LoadingOverlay::artExpectations() {
  std::vector<rt::ArtExpectation> art;
  for (const auto symbol : {frameDriven, timed})
    for (const auto* path : {"loadbar.bar", "loading_txt", "wait_txt"})
      art.push_back({.symbol = std::string(symbol), .path = path});
  return art;
}

void LoadingOverlay::fillLabels() {
  auto* table = localization::TranslateClass::instance();
  if (!table) return;  // no string table: the art's own words stay
  using Table = localization::TranslateClass;
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(clip_->find("loading_txt")))
    table->locText(field, Table::IDS_TR_LOADING, 1, true, localization::CASE_UP);
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(clip_->find("wait_txt")))
    table->locText(field, Table::IDS_TR_PLEASE_WAIT, 1, true, localization::CASE_LOW);
}

void LoadingOverlay::setProgress(double fraction) {
  // The clamp holds 1.2 at a full bar and a negative value at an empty one.
  if (const auto bar = clip_->find("loadbar.bar")) bar->setScaleX(std::clamp(fraction, 0.0, 1.0));
}

void LoadingOverlay::hideForeground() {
  // Text fields and clips count as foreground; other direct children stay visible as the
  // background.
  for (const auto& child : clip_->children())
    if (dynamic_cast<rt::TextField*>(child.get()) || child->asClip()) child->setVisible(false);
}

void LoadingOverlay::remove() {
  if (auto* parent = clip_->parent()) parent->removeChild(*clip_);
}

}  // namespace services
