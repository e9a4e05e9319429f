// A key-value store's file on the disk: one JSON object of texts. Read as the game reads it
// (through the cross-promotion client's own store, which keeps the device id), then changed
// once, which must keep every field it read.
#include "crosspromo/utils/data.h"
#include "runtime/storage/local_stores.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/storage/fault_file_io.h"

namespace {

const std::filesystem::path kFolder = "/fuzz/stores";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using com::kalvoran::utils::Data;
  rt::test::FaultFileIo io;
  io.putFile(kFolder / (std::string(Data::store) + ".json"), std::string(fuzz::textOf(data, size)));

  rt::KeyValueStore::Fields expected;
  {
    rt::LocalStores stores(io, kFolder);
    Data client(stores);
    client.load("UDID");
    expected = stores.store(Data::store)->fields();
    client.save("UDID", "fuzz-device");
    expected["UDID"] = "fuzz-device";
  }
  rt::LocalStores again(io, kFolder);
  if (again.store(Data::store)->fields() != expected)
    fuzz::broken("a change lost or altered a field the store had read");
  return 0;
}
