#include "common/time/stopwatch.hpp"

seam<stopwatch_device> stopwatch_seam{platform_stopwatch_device};
