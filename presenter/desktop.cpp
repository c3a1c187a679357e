#include "presenter/desktop.hpp"

seam<desktop_device> desktop_seam{platform_desktop_device};
