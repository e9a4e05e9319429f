#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/local_stores.h"

namespace com::kalvoran::utils {

// The client's own key-value store on the device, "KalVoran_data": it keeps the device id
// ("UDID"). Every change is on the disk when the call returns.
class Data {
 public:
  static constexpr std::string_view store = "KalVoran_data";

  // `stores` must outlive it.
  explicit Data(rt::LocalStores& stores) : stores_(stores) {}

  // Writes the field; a failing write is logged by the store and otherwise ignored.
  void save(std::string_view field, std::string_view value);
  // The field's value; none when it is not set.
  std::optional<std::string> load(std::string_view field) const;
  // Removes every field.
  void clear();

 private:
  rt::LocalStores& stores_;
};

}  // namespace com::kalvoran::utils
