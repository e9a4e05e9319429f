/*
 * Passes single fields through to one named store and can empty that store.
 */
#include "crosspromo/utils/data.h"

#include <vector>

namespace com::kalvoran::utils {

void Data::save(std::string_view field, std::string_view value) {
  stores_.set(store, field, value);
}

std::optional<std::string> Data::load(std::string_view field) const {
  return stores_.get(store, field);
}

void Data::clear() {
  auto* kept = stores_.store(store);
  if (!kept) return;
  // The names are copied first, so that no field is removed while the loop walks them.
  std::vector<std::string> fields;
  for (const auto& [name, value] : kept->fields())
    fields.push_back(name);
  for (const auto& name : fields)
    kept->remove(name);
}

}  // namespace com::kalvoran::utils
