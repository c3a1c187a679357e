/*
 * Gives the file seam its platform function, called only while no device is installed.
 */
#include "common/files/os_files.hpp"

seam<os_files_device> os_files_seam{platform_os_files_device};
