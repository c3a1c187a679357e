#include "fetcher/net.hpp"

namespace {
net_device* installed_device = nullptr;
}

net_device& current_net() {
  return installed_device ? *installed_device : platform_net_device();
}

void use_net_device(net_device* device) {
  installed_device = device;
}
