#include "core/io/file_access_zip.h"

#include "core/error/error_macros.h"
#include "core/os/memory.h"

#include <minizip/unzip.h>

ZipArchive *ZipArchive::instance = nullptr;

// minizip I/O over FileAccess.

struct ZipData {
	Ref<FileAccess> f;
};

static voidpf vorel_open(voidpf p_opaque, const void *p_fname, int p_mode) {
	if (p_mode & ZLIB_FILEFUNC_MODE_WRITE) {
		return nullptr;
	}

	Ref<FileAccess> f = FileAccess::open(String::utf8((const char *)p_fname), FileAccess::READ);
	ERR_FAIL_COND_V(f.is_null(), nullptr);

	ZipData *zd = memnew(ZipData);
	zd->f = f;
	return zd;
}

static uLong vorel_read(voidpf p_opaque, voidpf p_stream, void *p_buf, uLong p_size) {
	ZipData *zd = (ZipData *)p_stream;
	const uint64_t got = zd->f->get_buffer((uint8_t *)p_buf, p_size);
	// Only what arrived counts; minizip takes a short count as an error.
	return got == UINT64_MAX ? 0 : (uLong)got;
}

static uLong vorel_write(voidpf p_opaque, voidpf p_stream, const void *p_buf, uLong p_size) {
	return 0;
}

static ZPOS64_T vorel_tell(voidpf p_opaque, voidpf p_stream) {
	ZipData *zd = (ZipData *)p_stream;
	return zd->f->get_position();
}

static long vorel_seek(voidpf p_opaque, voidpf p_stream, ZPOS64_T p_offset, int p_origin) {
	ZipData *zd = (ZipData *)p_stream;

	uint64_t pos = p_offset;
	switch (p_origin) {
		case ZLIB_FILEFUNC_SEEK_CUR:
			pos = zd->f->get_position() + p_offset;
			break;
		case ZLIB_FILEFUNC_SEEK_END:
			pos = zd->f->get_length() + p_offset;
			break;
		default:
			break;
	}
	zd->f->seek(pos);
	return 0;
}

static int vorel_close(voidpf p_opaque, voidpf p_stream) {
	ZipData *zd = (ZipData *)p_stream;
	memdelete(zd);
	return 0;
}

static int vorel_testerror(voidpf p_opaque, voidpf p_stream) {
	ZipData *zd = (ZipData *)p_stream;
	return zd->f->get_error() != OK ? 1 : 0;
}

static zlib_filefunc64_def _io_functions() {
	zlib_filefunc64_def io;
	io.opaque = nullptr;
	io.zopen64_file = vorel_open;
	io.zread_file = vorel_read;
	io.zwrite_file = vorel_write;
	io.ztell64_file = vorel_tell;
	io.zseek64_file = vorel_seek;
	io.zclose_file = vorel_close;
	io.zerror_file = vorel_testerror;
	return io;
}

/* ZipArchive */

void ZipArchive::close_handle(void *p_file) const {
	ERR_FAIL_NULL(p_file);
	unzFile file = (unzFile)p_file;
	unzCloseCurrentFile(file);
	unzClose(file);
}

void *ZipArchive::get_file_handle(const String &p_file) const {
	ERR_FAIL_COND_V_MSG(!file_exists(p_file), nullptr, vformat("File '%s' doesn't exist.", p_file));
	const File &file = files[p_file];

	zlib_filefunc64_def io = _io_functions();
	const CharString package = packages[file.package].filename.utf8();
	unzFile pkg = unzOpen2_64(package.get_data(), &io);
	ERR_FAIL_NULL_V_MSG(pkg, nullptr, vformat("Cannot open file '%s'.", packages[file.package].filename));

	unz64_file_pos pos;
	pos.pos_in_zip_directory = file.pos_in_zip_directory;
	pos.num_of_file = file.num_of_file;
	if (unzGoToFilePos64(pkg, &pos) != UNZ_OK || unzOpenCurrentFile(pkg) != UNZ_OK) {
		unzClose(pkg);
		ERR_FAIL_V(nullptr);
	}
	return pkg;
}

bool ZipArchive::try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) {
	// Load with offset feature only supported for PCK files.
	ERR_FAIL_COND_V_MSG(p_offset != 0, false, "Invalid PCK data. Note that loading files with a non-zero offset isn't supported with ZIP archives.");

	if (p_path.get_extension().nocasecmp_to("zip") != 0 && p_path.get_extension().nocasecmp_to("pcz") != 0) {
		return false;
	}

	zlib_filefunc64_def io = _io_functions();
	const CharString path = p_path.utf8();
	unzFile zfile = unzOpen2_64(path.get_data(), &io);
	ERR_FAIL_NULL_V(zfile, false);

	unz_global_info64 gi;
	int err = unzGetGlobalInfo64(zfile, &gi);
	if (err != UNZ_OK) {
		unzClose(zfile);
		ERR_FAIL_COND_V(err != UNZ_OK, false);
	}

	Package pkg;
	pkg.filename = p_path;
	packages.push_back(pkg);
	const int pkg_num = packages.size() - 1;

	for (uint64_t i = 0; i < gi.number_entry; i++) {
		char filename_inzip[256];

		unz_file_info64 file_info;
		err = unzGetCurrentFileInfo64(zfile, &file_info, filename_inzip, sizeof(filename_inzip), nullptr, 0, nullptr, 0);
		ERR_CONTINUE(err != UNZ_OK);

		File f;
		f.package = pkg_num;
		unz64_file_pos pos;
		unzGetFilePos64(zfile, &pos);
		f.pos_in_zip_directory = pos.pos_in_zip_directory;
		f.num_of_file = pos.num_of_file;

		const String name = String::utf8(filename_inzip);
		if (!PackedData::is_safe_entry_path(name)) {
			ERR_PRINT(vformat("ZIP archive '%s' holds an entry outside the resource root; it is skipped: '%s'.", p_path, name));
		} else {
			const String fname = String("res://") + name;
			files[fname] = f;

			const uint8_t md5[16] = {};
			PackedData::get_singleton()->add_path(p_path, fname, 1, 0, md5, this, p_replace_files, false, false, false);
		}

		if ((i + 1) < gi.number_entry) {
			unzGoToNextFile(zfile);
		}
	}

	unzClose(zfile);
	return true;
}

String ZipArchive::get_package_path(const String &p_file) const {
	HashMap<String, File>::ConstIterator E = files.find(p_file);
	if (!E) {
		return String();
	}
	return packages[E->value.package].filename;
}

bool ZipArchive::file_exists(const String &p_name) const {
	return files.has(p_name);
}

Ref<FileAccess> ZipArchive::get_file(const String &p_path, PackedData::PackedFile *p_file) {
	return memnew(FileAccessZip(p_path, *p_file));
}

ZipArchive *ZipArchive::get_singleton() {
	if (instance == nullptr) {
		instance = memnew(ZipArchive());
	}
	return instance;
}

ZipArchive::ZipArchive() {
	instance = this;
}

ZipArchive::~ZipArchive() {
	packages.clear();
	files.clear();
	if (instance == this) {
		instance = nullptr;
	}
}

/* FileAccessZip */

Error FileAccessZip::open_internal(const String &p_path, int p_mode_flags) {
	_close();

	ERR_FAIL_COND_V(p_mode_flags & FileAccess::WRITE, FAILED);
	ZipArchive *arch = ZipArchive::get_singleton();
	ERR_FAIL_NULL_V(arch, FAILED);
	zfile = arch->get_file_handle(p_path);
	ERR_FAIL_NULL_V(zfile, FAILED);

	unz_file_info64 file_info;
	const int err = unzGetCurrentFileInfo64((unzFile)zfile, &file_info, nullptr, 0, nullptr, 0, nullptr, 0);
	if (err != UNZ_OK) {
		arch->close_handle(zfile);
		zfile = nullptr;
		ERR_FAIL_COND_V(err != UNZ_OK, FAILED);
	}
	uncompressed_size = file_info.uncompressed_size;
	compression_method = file_info.compression_method;
	encrypted = (file_info.flag & 1) != 0;
	at_eof = false;

	if (compression_method == 0 && !encrypted) {
		// The entry's data starts where minizip would read it from.
		data_offset = unzGetCurrentFileZStreamPos64((unzFile)zfile);
		raw = FileAccess::open(arch->get_package_path(p_path), FileAccess::READ);
		raw_pos = 0;
	}
	return OK;
}

void FileAccessZip::_close() {
	if (!zfile) {
		return;
	}
	ZipArchive *arch = ZipArchive::get_singleton();
	ERR_FAIL_NULL(arch);
	arch->close_handle(zfile);
	zfile = nullptr;
	raw.unref();
	raw_pos = 0;
}

bool FileAccessZip::is_open() const {
	return zfile != nullptr;
}

bool FileAccessZip::_restart_entry() {
	unzCloseCurrentFile((unzFile)zfile);
	return unzOpenCurrentFile((unzFile)zfile) == UNZ_OK;
}

void FileAccessZip::seek(uint64_t p_position) {
	ERR_FAIL_NULL(zfile);
	at_eof = false;
	if (p_position > uncompressed_size) {
		p_position = uncompressed_size;
	}

	if (_is_direct()) {
		raw_pos = p_position;
		return;
	}

	uint64_t current = unztell64((unzFile)zfile);
	if (p_position < current) {
		// Deflate streams only go forward: start the entry again.
		ERR_FAIL_COND_MSG(!_restart_entry(), "Cannot restart the ZIP entry.");
		current = 0;
	}
	uint8_t skip[512];
	while (current < p_position) {
		const unsigned chunk = (unsigned)MIN((uint64_t)sizeof(skip), p_position - current);
		const int read = unzReadCurrentFile((unzFile)zfile, skip, chunk);
		ERR_FAIL_COND_MSG(read <= 0, "Cannot seek inside the ZIP entry.");
		current += read;
	}
}

void FileAccessZip::seek_end(int64_t p_position) {
	ERR_FAIL_NULL(zfile);
	seek(get_length() + p_position);
}

uint64_t FileAccessZip::get_position() const {
	ERR_FAIL_NULL_V(zfile, 0);
	if (_is_direct()) {
		return raw_pos;
	}
	return unztell64((unzFile)zfile);
}

uint64_t FileAccessZip::get_length() const {
	ERR_FAIL_NULL_V(zfile, 0);
	return uncompressed_size;
}

bool FileAccessZip::eof_reached() const {
	ERR_FAIL_NULL_V(zfile, true);
	return at_eof;
}

uint64_t FileAccessZip::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_COND_V(!p_dst && p_length > 0, -1);
	ERR_FAIL_NULL_V(zfile, -1);

	if (_is_direct()) {
		if (raw_pos >= uncompressed_size) {
			at_eof = true;
			return 0;
		}
		const uint64_t to_read = MIN(p_length, uncompressed_size - raw_pos);
		raw->seek(data_offset + raw_pos);
		uint64_t got = to_read ? raw->get_buffer(p_dst, to_read) : 0;
		if (got == UINT64_MAX) {
			got = 0;
		}
		raw_pos += got;
		if (got < p_length) {
			at_eof = true;
		}
		return got;
	}

	at_eof = unzeof((unzFile)zfile);
	if (at_eof) {
		return 0;
	}
	uint64_t total = 0;
	while (total < p_length) {
		const unsigned chunk = (unsigned)MIN(p_length - total, (uint64_t)0x40000000);
		const int read = unzReadCurrentFile((unzFile)zfile, p_dst + total, chunk);
		ERR_FAIL_COND_V(read < 0, read);
		if (read == 0) {
			break;
		}
		total += read;
	}
	if (total < p_length) {
		at_eof = true;
	}
	return total;
}

Error FileAccessZip::get_error() const {
	if (!zfile) {
		return ERR_UNCONFIGURED;
	}
	if (eof_reached()) {
		return ERR_FILE_EOF;
	}
	return OK;
}

void FileAccessZip::flush() {
	ERR_FAIL();
}

bool FileAccessZip::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_V(false);
}

void FileAccessZip::close() {
	_close();
}

FileAccessZip::FileAccessZip(const String &p_path, const PackedData::PackedFile &p_file) {
	open_internal(p_path, FileAccess::READ);
}

FileAccessZip::~FileAccessZip() {
	_close();
}
