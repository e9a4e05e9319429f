// What the four scenes' code finds in the art: instance paths on the root's scene frames, the
// frames and labels it sends clips to, and the symbols whose frames it binds.
#include <string>

#include "scenes/level1/level1.h"

namespace level1 {

namespace {

using Expectations = std::vector<rt::ArtExpectation>;

// `path` on the root's frame of `scene`, with `frames` frames (0: any) and `labels`.
rt::ArtExpectation on(const char* scene, std::string path, int frames = 0,
                      std::vector<std::string> labels = {}) {
  // The scene's label, such as "page11", goes in as the frame; `inside` puts a frame number,
  // written as text, in the same field.
  return {.symbol = "root",
          .path = std::move(path),
          .frame = scene,
          .totalFrames = frames,
          .labels = std::move(labels)};
}

// `path` inside clip symbol `symbol`, on its frame `frame` (0: any).
rt::ArtExpectation inside(const char* symbol, std::string path, int frame = 0) {
  // The field is text, so frame 3 becomes "3" and 0 becomes the empty string.
  return {.symbol = symbol, .path = std::move(path), .frame = frame ? std::to_string(frame) : ""};
}

// A clip symbol whose frames the code binds, with `frames` frames (0: any).
rt::ArtExpectation symbol(const char* name, int frames = 0, std::vector<std::string> labels = {}) {
  // With no path given, the expectation is about the symbol itself.
  return {.symbol = name, .totalFrames = frames, .labels = std::move(labels)};
}

// Paths `prefix`1 … `prefix``count` on the frame of `scene`.
void numbered(Expectations& out, const char* scene, const std::string& prefix, int count,
              int frames = 0) {
  // Names count from 1, and `frames` applies to each: "purchaseBg.Mcc1.Obj" with 12 and 2 expects
  // Obj1 to Obj12, two frames apiece.
  for (int i = 1; i <= count; ++i)
    out.push_back(on(scene, prefix + std::to_string(i), frames));
}

// A guide clip of `frames` frames: its frame N + 1 holds hit area `prefix`N.
void guide(Expectations& out, const char* scene, const char* path, const char* symbolName,
           const char* prefix, int frames) {
  out.push_back(on(scene, path, frames));
  // Frame 1 has no hit area to expect, so the loop starts at 2. A guide of 21 frames expects
  // hitAc1 on frame 2 up to hitAc20 on frame 21, which covers the checkout's highest zone(20) and
  // offer(21).
  for (int frame = 2; frame <= frames; ++frame)
    out.push_back(inside(symbolName, prefix + std::to_string(frame - 1), frame));
}

void shopping(Expectations& out) {
  for (const auto* path : {"ModelMc", "basketMc.hit", "menuBut1", "moregames1"})
    out.push_back(on("page1", path));
  // Purchases fill eleven of these slots; things10 is still expected, as the scene has twelve
  // basket children hidden.
  numbered(out, "page1", "basketMc.things", 12);
  out.push_back(on("page1", "basketMc.stareff"));
  out.push_back(on("page1", "basketMc.wrongAnim"));
  // Two frames each, since the scene shows frame 2 of a product while it is carried and frame 1
  // once it is put back. The 12 here and the 14 below make up the shelf's 26 products.
  numbered(out, "page1", "purchaseBg.Mcc1.Obj", 12, 2);
  numbered(out, "page1", "purchaseBg.Mcc2.Objj", 14, 2);
  out.push_back(on("page1", "bgArrow", 2));
  // The requests use frames 2 to 12 and the opening bubble frame 14, so fewer frames would leave
  // the opening without its picture.
  out.push_back(on("page1", "drmMc", 14));
  out.push_back(on("page1", "drmMc1", 3));
  for (int i = 1; i <= 12; ++i)
    out.push_back(inside("ShoppingBasket", "things" + std::to_string(i)));
  out.push_back(symbol("ShoppingStarBurst", 35));
  // The button is expected on frame 3, the one funB22 shows when the shopping is done and the one
  // the scene binds the button on.
  out.push_back(inside("ShoppingMessageBubble", "nextBtnMc", 3));
}

void checkout(Expectations& out) {
  // The customer is sent to each of the frames 1 to 6 in turn as the bill, card, bag and coin are
  // dealt with.
  out.push_back(on("page11", "ModelMc1", 6));
  numbered(out, "page11", "basketMc1.things", 12);
  guide(out, "page11", "arrMc", "CheckoutGuide", "hitAc", 21);
  // A product is accepted into the bag only while this clip stands at "end", so without that label
  // no product could be bagged.
  out.push_back(on("page11", "lasermc", 14, {"end"}));
  out.push_back(on("page11", "lasermc.hitmc01"));
  // Frame 1 is the till cleared, 2 to 13 are the prices of the twelve products, and 14 is set when
  // the bill is printed.
  out.push_back(on("page11", "MachineMc.priceMc", 14));
  out.push_back(on("page11", "MachineMc.billMc"));
  numbered(out, "page11", "bagMc.m", 12);
  out.push_back(on("page11", "cardSwipe", 18, {"end"}));
  out.push_back(on("page11", "ZoomPanel", 2));
  out.push_back(inside("GiftCoinPanel", "giftcoinMc", 1));
  out.push_back(on("page11", "drmMc2"));
  for (const auto* path : {"menuBut2", "moregames2"})
    out.push_back(on("page11", path));
  out.push_back(symbol("CheckoutLaser", 14));
  // The code binds frames up to 18 of this symbol, the last being a stop.
  out.push_back(symbol("CardReader", 18));
  out.push_back(symbol("PrintingBill", 10));
  for (int i = 1; i <= 12; ++i)
    out.push_back(inside("CheckoutBag", "m" + std::to_string(i)));
  out.push_back(inside("CheckoutBubble", "nextBtnMc1", 1));
}

void giftMachine(Expectations& out) {
  out.push_back(on("page13", "ModelMc2", 3));
  guide(out, "page13", "arrMc1", "GiftGuide", "hitBc", 6);
  out.push_back(on("page13", "coinMc", 7));
  // Frames 1 to 6 are for the toys draw() can pick; "end" is where the scene puts the clip at
  // entry.
  out.push_back(on("page13", "giftbox.cupMc", 7, {"end"}));
  out.push_back(on("page13", "giftbox.tms", 2));
  numbered(out, "page13", "giftbox.thi", 6);
  out.push_back(on("page13", "drmMc3"));
  for (const auto* path : {"menuBut3", "moregames2"})
    out.push_back(on("page13", path));
  out.push_back(symbol("GiftCoinSlot", 7));
  out.push_back(inside("GiftBubble", "nextBtnMc2", 1));
}

void vendingMachine(Expectations& out) {
  out.push_back(on("page12", "ModelMc3", 3));
  // Seven frames expect hitCc1 to hitCc6, on frames 2 to 7.
  guide(out, "page12", "arrMc2", "VendingGuide", "hitCc", 7);
  out.push_back(on("page12", "counMc", 6));
  out.push_back(on("page12", "counMc.stt"));
  for (const auto* path : {"coolBox.Mc1", "coolBox.Mc2", "coolBox.chip1", "coolBox.chip2"})
    out.push_back(on("page12", path, 2));
  // The frame count is left open here; the label alone is required.
  out.push_back(on("page12", "coolBox.chips", 0, {"end"}));
  out.push_back(on("page12", "drmMc4", 3));
  out.push_back(on("page12", "drmMc5", 3));
  for (const auto* path : {"menuBut4", "moregames3"})
    out.push_back(on("page12", path));
  out.push_back(symbol("VendingCounter", 6));
  out.push_back(inside("VendingCounter", "stt"));
  out.push_back(inside("VendingCustomerBubble", "nextBtnMc5", 3));
}

}  // namespace

// Keep this list in step with the scene scripts: a seventh toy, for instance, would also need a
// larger count for "giftbox.thi" and another frame in "giftbox.cupMc".
std::vector<rt::ArtExpectation> level1Art() {
  Expectations out;
  shopping(out);
  checkout(out);
  giftMachine(out);
  vendingMachine(out);
  return out;
}

}  // namespace level1
