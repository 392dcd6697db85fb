#pragma once

// minizip file input and output over FileAccess, and two helpers of its
// reading side.

#include "core/io/file_access.h"

#include <minizip/ioapi.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

// The current entry's information and its name, however long the name is.
int vorel_unzip_get_current_file_info(unzFile p_zip_file, unz_file_info64 &r_unz_info, String &r_filepath);
// Makes the entry with that name current, from the first entry on.
int vorel_unzip_locate_file(unzFile p_zip_file, const String &p_filepath, bool p_case_sensitive = true);

void *zipio_open(voidpf p_opaque, const char *p_fname, int p_mode);
uLong zipio_read(voidpf p_opaque, voidpf p_stream, void *p_buf, uLong p_size);
uLong zipio_write(voidpf p_opaque, voidpf p_stream, const void *p_buf, uLong p_size);
long zipio_tell(voidpf p_opaque, voidpf p_stream);
long zipio_seek(voidpf p_opaque, voidpf p_stream, uLong p_offset, int p_origin);
int zipio_close(voidpf p_opaque, voidpf p_stream);
int zipio_testerror(voidpf p_opaque, voidpf p_stream);

// zlib's allocation through the engine allocator, zero-filled.
voidpf zipio_alloc(voidpf p_opaque, uInt p_items, uInt p_size);
void zipio_free(voidpf p_opaque, voidpf p_address);

// The table over the caller's file reference, which must outlive the archive.
zlib_filefunc_def zipio_create_io(Ref<FileAccess> *p_data);
