// What each platform's file calls are, one by one (os_files_win32.cpp, os_files_posix.cpp); the
// platform's device in os_files.cpp hands each request of the seam to them. The meaning of each
// call is the seam's own (os_files.hpp).
#pragma once

#include "common/files/os_files.hpp"

void os_files_start();
os_open_result os_open_file(const text& name, os_access access, os_creation creation);
int32_t os_read_file(os_file file, char* buffer, int32_t size);
int32_t os_write_file(os_file file, const char* bytes, int32_t size);
void os_seek_to_start(os_file file);
void os_seek_to_end(os_file file);
void os_cut_file(os_file file);
void os_close_file(os_file file);
os_file_attributes os_attributes_of(const text& name);
int os_delete_file(const text& name);
