// Fakes behind the platform seams, for tests that cannot drive the real console, keys or clock.
#pragma once
