#pragma once

namespace rt {

// libcurl's process-wide setup, made once on first use and undone at exit. Whether libcurl is
// usable; when not, every request fails with "web unavailable".
bool curlReady();

}  // namespace rt
