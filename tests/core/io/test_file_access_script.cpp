#include "core/io/dir_access.h"
#include "core/io/file_access.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/string/string_name.h"
#include "core/templates/local_vector.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace io_test;

namespace {

class FileAccessScriptTest : public ScratchTest {
protected:
	void SetUp() override {
		ScratchTest::SetUp();
		register_test_classes<>();
		ClassDB::register_abstract_class<FileAccess>();
		ClassDB::register_abstract_class<DirAccess>();
	}
};

Variant call_bind(MethodBind *p_bind, Object *p_obj, std::initializer_list<Variant> p_args, Callable::CallError *r_err = nullptr) {
	std::vector<const Variant *> ptrs;
	for (const Variant &v : p_args) {
		ptrs.push_back(&v);
	}
	Callable::CallError err;
	Variant ret = p_bind->call(p_obj, ptrs.empty() ? nullptr : ptrs.data(), (int)ptrs.size(), err);
	if (r_err) {
		*r_err = err;
	}
	return ret;
}

// A static method called on the class, as a script would.
Variant call_static(const char *p_class, const char *p_method, std::initializer_list<Variant> p_args = {}) {
	MethodBind *mb = ClassDB::get_method(p_class, p_method);
	EXPECT_NE(mb, nullptr) << p_method;
	if (!mb) {
		return Variant();
	}
	EXPECT_TRUE(mb->is_static()) << p_method;
	Callable::CallError err;
	Variant ret = call_bind(mb, nullptr, p_args, &err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_OK) << p_method;
	return ret;
}

// The compatibility form of a method with the given argument count.
MethodBind *compat_bind(const char *p_class, const char *p_method, int p_argc) {
	ClassDB::ClassInfo *info = ClassDB::classes.getptr(p_class);
	if (!info) {
		return nullptr;
	}
	LocalVector<MethodBind *> *list = info->compat_methods.getptr(p_method);
	if (!list) {
		return nullptr;
	}
	for (MethodBind *mb : *list) {
		if (mb->get_argument_count() == p_argc) {
			return mb;
		}
	}
	return nullptr;
}

// Null as a script sees it: no object behind the value.
bool is_null_object(const Variant &p_v) {
	return p_v.get_type() == Variant::NIL || (p_v.get_type() == Variant::OBJECT && p_v.get_validated_object() == nullptr);
}

Ref<FileAccess> as_file(const Variant &p_v) {
	return Ref<FileAccess>(Object::cast_to<FileAccess>(p_v.get_validated_object()));
}

Ref<DirAccess> as_dir(const Variant &p_v) {
	return Ref<DirAccess>(Object::cast_to<DirAccess>(p_v.get_validated_object()));
}

std::vector<std::string> arg_names(const char *p_class, const char *p_method) {
	std::vector<std::string> out;
	MethodBind *mb = ClassDB::get_method(p_class, p_method);
	if (!mb) {
		return out;
	}
	for (const StringName &n : mb->get_argument_names()) {
		out.push_back(u8(String(n)));
	}
	return out;
}

} // namespace

TEST_F(FileAccessScriptTest, ClassIsAbstractWithEnumsAndProperty) {
	EXPECT_TRUE(ClassDB::class_exists("FileAccess"));
	EXPECT_FALSE(ClassDB::can_instantiate("FileAccess"));
	EXPECT_FALSE(ClassDB::can_instantiate("DirAccess"));

	struct Case {
		const char *name;
		int64_t value;
		const char *enum_name;
	};
	const Case cases[] = {
		{ "READ", 1, "ModeFlags" },
		{ "WRITE", 2, "ModeFlags" },
		{ "READ_WRITE", 3, "ModeFlags" },
		{ "WRITE_READ", 7, "ModeFlags" },
		{ "COMPRESSION_FASTLZ", 0, "CompressionMode" },
		{ "COMPRESSION_DEFLATE", 1, "CompressionMode" },
		{ "COMPRESSION_ZSTD", 2, "CompressionMode" },
		{ "COMPRESSION_GZIP", 3, "CompressionMode" },
		{ "COMPRESSION_BROTLI", 4, "CompressionMode" },
		{ "UNIX_READ_OWNER", 256, "UnixPermissionFlags" },
		{ "UNIX_WRITE_OWNER", 128, "UnixPermissionFlags" },
		{ "UNIX_EXECUTE_OWNER", 64, "UnixPermissionFlags" },
		{ "UNIX_READ_GROUP", 32, "UnixPermissionFlags" },
		{ "UNIX_WRITE_GROUP", 16, "UnixPermissionFlags" },
		{ "UNIX_EXECUTE_GROUP", 8, "UnixPermissionFlags" },
		{ "UNIX_READ_OTHER", 4, "UnixPermissionFlags" },
		{ "UNIX_WRITE_OTHER", 2, "UnixPermissionFlags" },
		{ "UNIX_EXECUTE_OTHER", 1, "UnixPermissionFlags" },
		{ "UNIX_SET_USER_ID", 2048, "UnixPermissionFlags" },
		{ "UNIX_SET_GROUP_ID", 1024, "UnixPermissionFlags" },
		{ "UNIX_RESTRICTED_DELETE", 512, "UnixPermissionFlags" },
	};
	for (const Case &c : cases) {
		bool ok = false;
		EXPECT_EQ(ClassDB::get_integer_constant("FileAccess", c.name, &ok), c.value) << c.name;
		EXPECT_TRUE(ok) << c.name;
		EXPECT_EQ(u8(String(ClassDB::get_integer_constant_enum("FileAccess", c.name))), c.enum_name) << c.name;
	}
	EXPECT_TRUE(ClassDB::is_enum_bitfield("FileAccess", "UnixPermissionFlags"));
	EXPECT_FALSE(ClassDB::is_enum_bitfield("FileAccess", "ModeFlags"));
	EXPECT_FALSE(ClassDB::has_integer_constant("FileAccess", "SKIP_PACK"));
	EXPECT_FALSE(ClassDB::has_integer_constant("FileAccess", "ACCESS_RESOURCES"));

	EXPECT_EQ(u8(String(ClassDB::get_property_setter("FileAccess", "big_endian"))), "set_big_endian");
	EXPECT_EQ(u8(String(ClassDB::get_property_getter("FileAccess", "big_endian"))), "is_big_endian");

	for (const char *hidden : { "get_token", "get_as_utf8_string", "reopen", "create", "create_for_path", "exists", "fix_path" }) {
		EXPECT_FALSE(ClassDB::has_method("FileAccess", hidden)) << hidden;
	}
}

TEST_F(FileAccessScriptTest, ArgumentNamesAndDefaults) {
	using V = std::vector<std::string>;
	EXPECT_EQ(arg_names("FileAccess", "open"), (V{ "path", "flags" }));
	EXPECT_EQ(arg_names("FileAccess", "open_encrypted"), (V{ "path", "mode_flags", "key", "iv" }));
	EXPECT_EQ(arg_names("FileAccess", "open_encrypted_with_pass"), (V{ "path", "mode_flags", "pass" }));
	EXPECT_EQ(arg_names("FileAccess", "create_temp"), (V{ "mode_flags", "prefix", "extension", "keep" }));
	EXPECT_EQ(arg_names("FileAccess", "store_csv_line"), (V{ "values", "delim" }));
	EXPECT_EQ(arg_names("FileAccess", "set_extended_attribute_string"), (V{ "file", "attribute_name", "data" }));
	EXPECT_EQ(arg_names("DirAccess", "copy"), (V{ "from", "to", "chmod_flags" }));
	EXPECT_EQ(arg_names("DirAccess", "is_equivalent"), (V{ "path_a", "path_b" }));

	MethodBind *oc = ClassDB::get_method("FileAccess", "open_compressed");
	ASSERT_NE(oc, nullptr);
	EXPECT_EQ((int64_t)oc->get_default_argument(2), 0);
	MethodBind *ct = ClassDB::get_method("FileAccess", "create_temp");
	ASSERT_NE(ct, nullptr);
	EXPECT_EQ(ct->get_default_argument_count(), 3);
	EXPECT_EQ(ClassDB::get_method("FileAccess", "get_as_text")->get_argument_count(), 0);
	MethodBind *gcd = ClassDB::get_method("DirAccess", "get_current_dir");
	EXPECT_TRUE((bool)gcd->get_default_argument(0));
	EXPECT_EQ((int64_t)ClassDB::get_method("DirAccess", "copy")->get_default_argument(2), -1);
	EXPECT_TRUE(ClassDB::get_method("FileAccess", "get_md5")->is_static());
	EXPECT_FALSE(ClassDB::get_method("FileAccess", "store_8")->is_static());
}

TEST_F(FileAccessScriptTest, OpenMissingRecordsError) {
	ErrorCapture capture;
	Variant r = call_static("FileAccess", "open", { path("missing.txt"), (int64_t)FileAccess::READ });
	EXPECT_TRUE(capture.errors.empty());
	EXPECT_TRUE(is_null_object(r));
	EXPECT_EQ((int64_t)call_static("FileAccess", "get_open_error"), 7);

	EXPECT_EQ(PackedByteArray(call_static("FileAccess", "get_file_as_bytes", { path("nope") })).size(), 0);
	EXPECT_EQ((int64_t)call_static("FileAccess", "get_open_error"), (int64_t)ERR_FILE_NOT_FOUND);
	EXPECT_EQ(u8(String(call_static("FileAccess", "get_file_as_string", { path("nope") }))), "");
	EXPECT_EQ((int64_t)call_static("FileAccess", "get_open_error"), (int64_t)ERR_FILE_NOT_FOUND);
}

TEST_F(FileAccessScriptTest, WriteAndReadBackThroughCalls) {
	Ref<FileAccess> f = as_file(call_static("FileAccess", "open", { path("data.bin"), (int64_t)FileAccess::WRITE }));
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ((int64_t)call_static("FileAccess", "get_open_error"), (int64_t)OK);
	EXPECT_EQ(u8(String(f->get_class())), "FileAccess");

	EXPECT_EQ(call_object(f.ptr(), "store_8", { 0x41 }), Variant(true));
	EXPECT_EQ(call_object(f.ptr(), "store_16", { 0x4243 }), Variant(true));
	EXPECT_TRUE(ClassDB::set_property(f.ptr(), "big_endian", true));
	EXPECT_TRUE(f->is_big_endian());
	EXPECT_EQ(call_object(f.ptr(), "store_32", { 0x01020304 }), Variant(true));
	call_object(f.ptr(), "set_big_endian", { false });
	EXPECT_EQ(call_object(f.ptr(), "store_buffer", { bytes("xy") }), Variant(true));
	EXPECT_EQ(call_object(f.ptr(), "store_line", { String("line") }), Variant(true));
	PackedStringArray csv;
	csv.push_back("a");
	csv.push_back("b c");
	EXPECT_EQ(call_object(f.ptr(), "store_csv_line", { csv }), Variant(true));
	EXPECT_EQ(call_object(f.ptr(), "store_pascal_string", { String("pas") }), Variant(true));
	call_object(f.ptr(), "close");
	EXPECT_FALSE((bool)call_object(f.ptr(), "is_open"));

	Ref<FileAccess> r = as_file(call_static("FileAccess", "open", { path("data.bin"), (int64_t)FileAccess::READ }));
	ASSERT_TRUE(r.is_valid());
	EXPECT_EQ((int64_t)call_object(r.ptr(), "get_8"), 0x41);
	EXPECT_EQ((int64_t)call_object(r.ptr(), "get_16"), 0x4243);
	call_object(r.ptr(), "set_big_endian", { true });
	EXPECT_EQ((int64_t)call_object(r.ptr(), "get_32"), 0x01020304);
	call_object(r.ptr(), "set_big_endian", { false });
	EXPECT_EQ(text(PackedByteArray(call_object(r.ptr(), "get_buffer", { 2 }))), "xy");
	EXPECT_EQ(u8(String(call_object(r.ptr(), "get_line"))), "line");
	PackedStringArray got = call_object(r.ptr(), "get_csv_line");
	ASSERT_EQ(got.size(), 2);
	EXPECT_EQ(u8(got[1]), "b c");
	EXPECT_EQ(u8(String(call_object(r.ptr(), "get_pascal_string"))), "pas");
	EXPECT_TRUE((bool)call_object(r.ptr(), "eof_reached") || (int64_t)call_object(r.ptr(), "get_position") == (int64_t)call_object(r.ptr(), "get_length"));
	call_object(r.ptr(), "seek_end");
	EXPECT_EQ((int64_t)call_object(r.ptr(), "get_position"), (int64_t)r->get_length());
	call_object(r.ptr(), "seek", { 1 });
	EXPECT_EQ((int64_t)call_object(r.ptr(), "get_position"), 1);
	EXPECT_EQ(u8(String(call_object(r.ptr(), "get_path"))), u8(path("data.bin")));

	EXPECT_TRUE((bool)call_static("FileAccess", "file_exists", { path("data.bin") }));
	EXPECT_FALSE((bool)call_static("FileAccess", "file_exists", { path("none") }));
	EXPECT_EQ((int64_t)call_static("FileAccess", "get_size", { path("data.bin") }), (int64_t)r->get_length());
	EXPECT_EQ(u8(String(call_static("FileAccess", "get_md5", { path("data.bin") }))), u8(FileAccess::get_md5(path("data.bin"))));
	EXPECT_EQ(String(call_static("FileAccess", "get_sha256", { path("data.bin") })).length(), 64);
}

TEST_F(FileAccessScriptTest, AsTextCurrentKeepsCarriageReturnsCompatDropsThem) {
	write_file(path("t.txt"), bytes("a\r\nb\r\n"));
	Ref<FileAccess> f = as_file(call_static("FileAccess", "open", { path("t.txt"), (int64_t)FileAccess::READ }));
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(u8(String(call_object(f.ptr(), "get_as_text"))), "a\r\nb\r\n");

	MethodBind *compat = compat_bind("FileAccess", "get_as_text", 1);
	ASSERT_NE(compat, nullptr);
	EXPECT_EQ(u8(String(call_bind(compat, f.ptr(), { true }))), "a\nb\n");
	EXPECT_EQ(u8(String(call_bind(compat, f.ptr(), { false }))), "a\r\nb\r\n");
	EXPECT_EQ(u8(String(call_bind(compat, f.ptr(), {}))), "a\r\nb\r\n");
}

TEST_F(FileAccessScriptTest, CompatibilityStoresReturnNothing) {
	Ref<FileAccess> f = as_file(call_static("FileAccess", "open", { path("c.bin"), (int64_t)FileAccess::WRITE }));
	ASSERT_TRUE(f.is_valid());
	struct Case {
		const char *name;
		Variant arg;
	};
	const Case cases[] = {
		{ "store_8", 1 }, { "store_16", 2 }, { "store_32", 3 }, { "store_64", 4 },
		{ "store_half", 1.0 }, { "store_float", 1.0 }, { "store_double", 1.0 }, { "store_real", 1.0 },
		{ "store_buffer", bytes("z") }, { "store_line", String("l") }, { "store_string", String("s") },
		{ "store_pascal_string", String("p") },
	};
	for (const Case &c : cases) {
		MethodBind *mb = compat_bind("FileAccess", c.name, 1);
		ASSERT_NE(mb, nullptr) << c.name;
		EXPECT_FALSE(mb->has_return()) << c.name;
		EXPECT_EQ(call_bind(mb, f.ptr(), { c.arg }).get_type(), Variant::NIL) << c.name;
		EXPECT_TRUE(ClassDB::get_method("FileAccess", c.name)->has_return()) << c.name;
	}
	MethodBind *csv = compat_bind("FileAccess", "store_csv_line", 2);
	ASSERT_NE(csv, nullptr);
	EXPECT_FALSE(csv->has_return());
	const int64_t before = f->get_position();
	PackedStringArray vals;
	vals.push_back("q");
	call_bind(csv, f.ptr(), { vals });
	EXPECT_EQ(f->get_position(), before + 2);
	// 1 + 2 + 4 + 8 + 2 + 4 + 8 + 4/8 bytes, then "z", "l\n", "s", 4 + "p".
	EXPECT_GT(before, 30);
}

TEST_F(FileAccessScriptTest, CreateTempAndCompressedDefaults) {
	String temp_path;
	{
		Ref<FileAccess> t = as_file(call_static("FileAccess", "create_temp", { (int64_t)FileAccess::WRITE_READ }));
		ASSERT_TRUE(t.is_valid());
		EXPECT_EQ((int64_t)call_static("FileAccess", "get_open_error"), (int64_t)OK);
		temp_path = t->get_path_absolute();
		EXPECT_TRUE(FileAccess::exists(temp_path));
		EXPECT_FALSE(temp_path.get_file().contains("."));
	}
	EXPECT_FALSE(FileAccess::exists(temp_path));

	MethodBind *old = compat_bind("FileAccess", "create_temp", 4);
	ASSERT_NE(old, nullptr);
	EXPECT_TRUE(old->is_static());
	{
		Ref<FileAccess> t = as_file(call_bind(old, nullptr, { (int64_t)FileAccess::WRITE }));
		ASSERT_TRUE(t.is_valid());
		temp_path = t->get_path_absolute();
	}
	EXPECT_FALSE(FileAccess::exists(temp_path));

	// Without a mode argument the compressed file uses FastLZ: its bytes
	// match an explicit FastLZ file and differ from a Deflate one.
	{
		Ref<FileAccess> c = as_file(call_static("FileAccess", "open_compressed", { path("z.bin"), (int64_t)FileAccess::WRITE }));
		ASSERT_TRUE(c.is_valid());
		call_object(c.ptr(), "store_string", { String("compressed text compressed text") });
		call_object(c.ptr(), "close");
	}
	const FileAccess::CompressionMode modes[] = { FileAccess::COMPRESSION_FASTLZ, FileAccess::COMPRESSION_DEFLATE };
	const char *names[] = { "fastlz.bin", "deflate.bin" };
	for (int i = 0; i < 2; i++) {
		Ref<FileAccess> c = FileAccess::open_compressed(path(names[i]), FileAccess::WRITE, modes[i]);
		ASSERT_TRUE(c.is_valid());
		c->store_string("compressed text compressed text");
		c->close();
	}
	EXPECT_EQ(text(read_file(path("z.bin"))), text(read_file(path("fastlz.bin"))));
	EXPECT_NE(text(read_file(path("z.bin"))), text(read_file(path("deflate.bin"))));
	Ref<FileAccess> rd = as_file(call_static("FileAccess", "open_compressed", { path("z.bin"), (int64_t)FileAccess::READ }));
	ASSERT_TRUE(rd.is_valid());
	EXPECT_EQ(u8(String(call_object(rd.ptr(), "get_as_text"))), "compressed text compressed text");
}

TEST_F(FileAccessScriptTest, EncryptedCompatFormUsesEmptyIv) {
	PackedByteArray key;
	key.resize(32);
	for (int i = 0; i < 32; i++) {
		key.write[i] = uint8_t(i);
	}
	MethodBind *old = compat_bind("FileAccess", "open_encrypted", 3);
	ASSERT_NE(old, nullptr);
	{
		Ref<FileAccess> w = as_file(call_bind(old, nullptr, { path("e.bin"), (int64_t)FileAccess::WRITE, key }));
		ASSERT_TRUE(w.is_valid());
		w->store_string("secret");
	}
	Ref<FileAccess> r = as_file(call_static("FileAccess", "open_encrypted", { path("e.bin"), (int64_t)FileAccess::READ, key }));
	ASSERT_TRUE(r.is_valid());
	EXPECT_EQ(u8(r->get_as_text()), "secret");
}

TEST_F(FileAccessScriptTest, DirListingSkipsNavigationAndHidden) {
	write_file(path(".hid"), bytes("h"));
	write_file(path("b.txt"), bytes("b"));
	ASSERT_EQ(DirAccess::make_dir_absolute(path("sub")), OK);

	Ref<DirAccess> da = as_dir(call_static("DirAccess", "open", { dir }));
	ASSERT_TRUE(da.is_valid());
	EXPECT_EQ((int64_t)call_static("DirAccess", "get_open_error"), (int64_t)OK);

	auto listing = [&]() {
		std::vector<std::string> out;
		EXPECT_EQ((int64_t)call_object(da.ptr(), "list_dir_begin"), (int64_t)OK);
		for (String n = call_object(da.ptr(), "get_next"); !n.is_empty(); n = call_object(da.ptr(), "get_next")) {
			out.push_back(u8(n) + ((bool)call_object(da.ptr(), "current_is_dir") ? "/" : ""));
		}
		call_object(da.ptr(), "list_dir_end");
		std::sort(out.begin(), out.end());
		return out;
	};
	using V = std::vector<std::string>;
	EXPECT_EQ(listing(), (V{ "b.txt", "sub/" }));
	EXPECT_TRUE(ClassDB::set_property(da.ptr(), "include_hidden", true));
	EXPECT_TRUE((bool)call_object(da.ptr(), "get_include_hidden"));
	EXPECT_EQ(listing(), (V{ ".hid", "b.txt", "sub/" }));
	call_object(da.ptr(), "set_include_navigational", { true });
	EXPECT_EQ(listing(), (V{ "../", "./", ".hid", "b.txt", "sub/" }));

	PackedStringArray files = call_static("DirAccess", "get_files_at", { dir });
	ASSERT_EQ(files.size(), 1);
	EXPECT_EQ(u8(files[0]), "b.txt");
	PackedStringArray dirs = call_static("DirAccess", "get_directories_at", { dir });
	ASSERT_EQ(dirs.size(), 1);
	EXPECT_EQ(u8(dirs[0]), "sub");
}

TEST_F(FileAccessScriptTest, DirOperationsThroughCalls) {
	Ref<DirAccess> da = as_dir(call_static("DirAccess", "open", { dir }));
	ASSERT_TRUE(da.is_valid());
	EXPECT_EQ(u8(String(call_object(da.ptr(), "get_current_dir"))), u8(dir));
	EXPECT_EQ((int64_t)call_object(da.ptr(), "make_dir", { String("m") }), (int64_t)OK);
	EXPECT_EQ((int64_t)call_object(da.ptr(), "make_dir_recursive", { String("r/s/t") }), (int64_t)OK);
	EXPECT_TRUE((bool)call_object(da.ptr(), "dir_exists", { String("r/s/t") }));
	EXPECT_TRUE((bool)call_static("DirAccess", "dir_exists_absolute", { path("m") }));
	EXPECT_EQ((int64_t)call_static("DirAccess", "make_dir_absolute", { path("m") }), (int64_t)ERR_ALREADY_EXISTS);
	EXPECT_EQ((int64_t)call_object(da.ptr(), "change_dir", { String("r") }), (int64_t)OK);
	EXPECT_EQ(u8(String(call_object(da.ptr(), "get_current_dir"))), u8(path("r")));

	write_file(path("f1"), bytes("one"));
	EXPECT_EQ((int64_t)call_static("DirAccess", "copy_absolute", { path("f1"), path("f2") }), (int64_t)OK);
	EXPECT_EQ(text(read_file(path("f2"))), "one");
	EXPECT_EQ((int64_t)call_static("DirAccess", "rename_absolute", { path("f2"), path("f3") }), (int64_t)OK);
	EXPECT_TRUE(FileAccess::exists(path("f3")));
	EXPECT_EQ((int64_t)call_static("DirAccess", "remove_absolute", { path("f3") }), (int64_t)OK);
	EXPECT_FALSE(FileAccess::exists(path("f3")));
	EXPECT_EQ((int64_t)call_static("DirAccess", "make_dir_recursive_absolute", { path("x/y") }), (int64_t)OK);
	EXPECT_GT((int64_t)call_object(da.ptr(), "get_space_left"), 0);
	EXPECT_TRUE((bool)call_object(da.ptr(), "is_equivalent", { String("a"), String("a") }));
}

TEST_F(FileAccessScriptTest, DirOpenErrorIsPerThread) {
	Variant r = call_static("DirAccess", "open", { path("no_such_dir") });
	EXPECT_TRUE(is_null_object(r));
	const int64_t err = call_static("DirAccess", "get_open_error");
	EXPECT_NE(err, (int64_t)OK);

	int64_t other = -1;
	std::thread t([&]() { other = (int64_t)DirAccess::get_open_error(); });
	t.join();
	EXPECT_EQ(other, (int64_t)OK);
	EXPECT_EQ((int64_t)call_static("DirAccess", "get_open_error"), err);
}

TEST_F(FileAccessScriptTest, DirCreateTempWithoutArguments) {
	String temp_dir;
	{
		Ref<DirAccess> t = as_dir(call_static("DirAccess", "create_temp"));
		ASSERT_TRUE(t.is_valid());
		EXPECT_EQ((int64_t)call_static("DirAccess", "get_open_error"), (int64_t)OK);
		temp_dir = call_object(t.ptr(), "get_current_dir");
		EXPECT_TRUE(DirAccess::dir_exists_absolute(temp_dir));
	}
	EXPECT_FALSE(DirAccess::dir_exists_absolute(temp_dir));
}
