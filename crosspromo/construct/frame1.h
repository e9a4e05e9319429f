#pragma once

#include <functional>
#include <memory>
#include <string>

#include "crosspromo/answers.h"
#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/web/web_client.h"

namespace com::kalvoran {

// One game's icon in a banner: its picture, loading from the server as soon as it is made, in a
// thumb holder with the hand cursor. A release of the pointer on it is a tap on the game.
class Frame1 : public rt::Container {
 public:
  // What a tap and an arrived picture are told to; either may be empty.
  struct Calls {
    std::function<void(const BannerGame&)> tapped;
    std::function<void(Frame1&)> loaded;
  };

  // The icon of `game` at `size` × `size`, its picture loading from `address`.
  static std::shared_ptr<Frame1> create(rt::WebClient& web, const std::string& address,
                                        BannerGame game, double size, Calls calls);
  // A load still under way is cancelled.
  ~Frame1() override;

  const BannerGame& game() const { return game_; }
  // Whether it is the icon of `game`: the same campaign and game.
  bool shows(const BannerGame& game) const;
  double size() const { return size_; }
  // Gives it `size` × `size`, its picture now or when it comes.
  void resize(double size);
  // The picture; null until it has arrived, and for good when it failed.
  std::shared_ptr<rt::Bitmap> picture() const;

  // Made by create() only.
  Frame1(BannerGame game, double size, Calls calls);

 private:
  void arrived();

  BannerGame game_;
  double size_;
  Calls calls_;
  std::shared_ptr<rt::Container> thumb_;
  rt::WebRequest load_;
};

}  // namespace com::kalvoran
