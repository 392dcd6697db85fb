#include "core/io/file_access_pack.h"

#include "core/crypto/crypto_core.h"
#include "core/io/delta_encoding.h"
#include "core/io/file_access_encrypted.h"
#include "core/io/file_access_memory.h"
#include "core/io/file_access_patched.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace io_test;

namespace {

struct Entry {
	std::string path;
	Vector<uint8_t> data;
	uint32_t flags = 0;
	uint32_t stored_path_len = 0; // 0: the path's own length.
};

// Writes a pack the way the pack writer lays it out.
class PackBuilder {
public:
	uint32_t version = 3;
	uint32_t major = 4, minor = 6, patch = 0;
	uint32_t pack_flags = 0;
	uint32_t count_override = 0;
	std::vector<Entry> entries;

	Vector<uint8_t> build(const Vector<uint8_t> &p_prefix = Vector<uint8_t>(), bool p_append_footer = false) const {
		const String tmp = String("/tmp/vorel_pack_builder_") + itos(getpid());
		{
			Ref<FileAccess> f = FileAccess::open(tmp, FileAccess::WRITE);
			f->store_buffer(p_prefix);
			const uint64_t start = f->get_position();
			f->store_32(PACK_HEADER_MAGIC);
			f->store_32(version);
			f->store_32(major);
			f->store_32(minor);
			f->store_32(patch);
			f->store_32(pack_flags);
			const uint64_t file_base_pos = f->get_position();
			f->store_64(0); // File base, filled in below.
			uint64_t dir_offset_pos = 0;
			if (version == 3) {
				dir_offset_pos = f->get_position();
				f->store_64(0);
			} else {
				for (int i = 0; i < 16; i++) {
					f->store_32(0);
				}
			}

			// Directory.
			const uint64_t dir_start = f->get_position();
			f->store_32(count_override ? count_override : (uint32_t)entries.size());
			Vector<uint8_t> dir_bytes;
			{
				std::vector<uint8_t> storage(1 << 20);
				Ref<FileAccessMemory> m;
				m.instantiate();
				m->open_custom(storage.data(), storage.size());
				uint64_t ofs = 0;
				for (const Entry &e : entries) {
					const CharString cs = str(e.path).utf8();
					const uint32_t len = e.stored_path_len ? e.stored_path_len : (uint32_t)cs.length();
					m->store_32(len);
					std::vector<uint8_t> name(len, 0);
					memcpy(name.data(), cs.get_data(), MIN((uint32_t)cs.length(), len));
					m->store_buffer(name.data(), len);
					m->store_64(ofs);
					m->store_64(e.data.size());
					uint8_t md5[16];
					CryptoCore::md5(e.data.ptr(), e.data.size(), md5);
					m->store_buffer(md5, 16);
					m->store_32(e.flags);
					ofs += stored_size(e);
				}
				dir_bytes.resize(m->get_position());
				memcpy(dir_bytes.ptrw(), storage.data(), m->get_position());
			}
			if (pack_flags & PACK_DIR_ENCRYPTED) {
				Ref<FileAccessEncrypted> fae;
				fae.instantiate();
				fae->open_and_parse(f, key(), FileAccessEncrypted::MODE_WRITE_AES256, false);
				fae->store_buffer(dir_bytes);
				fae->close();
				f = FileAccess::open(tmp, FileAccess::READ_WRITE);
				f->seek_end();
			} else {
				f->store_buffer(dir_bytes);
			}

			const uint64_t file_base = f->get_position();
			for (const Entry &e : entries) {
				if (e.flags & PACK_FILE_ENCRYPTED) {
					Ref<FileAccessEncrypted> fae;
					fae.instantiate();
					fae->open_and_parse(f, key(), FileAccessEncrypted::MODE_WRITE_AES256, false);
					fae->store_buffer(e.data);
					fae->close();
					f = FileAccess::open(tmp, FileAccess::READ_WRITE);
					f->seek_end();
				} else {
					f->store_buffer(e.data);
				}
			}
			const uint64_t end = f->get_position();
			f->seek(file_base_pos);
			const bool relative = version == 3 || (pack_flags & PACK_REL_FILEBASE);
			f->store_64(relative ? file_base - start : file_base);
			if (version == 3) {
				f->seek(dir_offset_pos);
				f->store_64(dir_start - start);
			}
			f->seek(end);
			if (p_append_footer) {
				f->store_64(end - start);
				f->store_32(PACK_HEADER_MAGIC);
			}
		}
		Vector<uint8_t> out = FileAccess::get_file_as_bytes(tmp);
		DirAccess::remove_absolute(tmp);
		return out;
	}

	static Vector<uint8_t> key() {
		Vector<uint8_t> k;
		k.resize(32);
		memcpy(k.ptrw(), script_encryption_key, 32);
		return k;
	}

	static uint64_t stored_size(const Entry &p_e) {
		if (p_e.flags & PACK_FILE_ENCRYPTED) {
			const uint64_t n = p_e.data.size();
			return 16 + 8 + 16 + (n % 16 ? n + 16 - n % 16 : n);
		}
		return p_e.data.size();
	}
};

std::vector<std::string> listing(Ref<DirAccess> p_da) {
	std::vector<std::string> out;
	p_da->list_dir_begin();
	for (String n = p_da->get_next(); !n.is_empty(); n = p_da->get_next()) {
		out.push_back(u8(n) + (p_da->current_is_dir() ? "/" : ""));
	}
	return out;
}

} // namespace

class PackTest : public ScratchTest {
protected:
	PackedData *packs = nullptr;

	void SetUp() override {
		ScratchTest::SetUp();
		script_encryption_key_initialize();
		packs = memnew(PackedData);
	}
	void TearDown() override {
		memdelete(packs);
		ScratchTest::TearDown();
	}

	String read_text(const char *p_path) {
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
		if (f.is_null()) {
			return "<null>";
		}
		return String::utf8((const char *)f->get_buffer((int64_t)f->get_length()).ptr(), (int)f->get_length());
	}
};

TEST_F(PackTest, RegistryKeysRecordsAndTree) {
	const uint8_t md5[16] = { 1 };
	PackSource *src = packs->sources[0];
	packs->add_path("p1", "res://icons/a.png", 10, 5, md5, src, false);
	packs->add_path("p2", "icons/a.png", 20, 6, md5, src, false);
	EXPECT_EQ(packs->get_size("res://icons/../icons/a.png"), 5u); // First record kept.
	packs->add_path("p3", "res://icons//a.png", 30, 7, md5, src, true);
	EXPECT_EQ(packs->get_size("res://icons/./a.png"), 7u);
	EXPECT_EQ(packs->get_file_hash("icons/a.png")[0], 1);
	EXPECT_EQ(packs->get_size("res://icons"), UINT64_MAX);
	EXPECT_EQ(packs->get_size("res://none"), UINT64_MAX);

	packs->add_path("p4", "res://dir0.txt", 0, 9, md5, src, false);
	EXPECT_EQ(packs->get_size("res://dir0.txt"), UINT64_MAX);

	// Delta patches keep their order, and a new base record drops them.
	packs->add_path("d1", "res://icons/a.png", 1, 1, md5, src, false, false, false, true);
	packs->add_path("d2", "res://icons/a.png", 2, 2, md5, src, false, false, false, true);
	Vector<PackedData::PackedFile> deltas = packs->get_delta_patches("res://icons/a.png");
	ASSERT_EQ(deltas.size(), 2);
	EXPECT_EQ(u8(deltas[0].pack), "d1");
	EXPECT_EQ(u8(deltas[1].pack), "d2");
	packs->add_path("p5", "res://icons/a.png", 40, 8, md5, src, true);
	EXPECT_FALSE(packs->has_delta_patches("res://icons/a.png"));

	// A delta alone shows in the tree but is no file.
	packs->add_path("d3", "res://only/delta.bin", 1, 1, md5, src, false, false, false, true);
	EXPECT_FALSE(packs->has_path("res://only/delta.bin"));
	EXPECT_TRUE(packs->has_directory("res://only"));

	HashSet<String> paths = packs->get_file_paths();
	EXPECT_TRUE(paths.has("icons/a.png"));
	EXPECT_TRUE(paths.has("dir0.txt"));

	packs->remove_path("res://icons/a.png");
	EXPECT_FALSE(packs->has_path("res://icons/a.png"));
	EXPECT_TRUE(packs->has_directory("res://icons"));
	packs->remove_path("res://never.txt");

	packs->clear();
	EXPECT_EQ(packs->get_file_paths().size(), 0u);
	EXPECT_EQ(packs->add_pack(path("nothing.xyz"), false, 0), ERR_FILE_UNRECOGNIZED);
}

TEST_F(PackTest, SafeEntryPaths) {
	struct Case {
		const char *path;
		bool safe;
	};
	const Case cases[] = {
		{ "res://a/b.txt", true },
		{ "a/b.txt", true },
		{ "res://a/../b", true },
		{ "res://../etc/passwd", false },
		{ "a/../../b", false },
		{ "..\\..\\x", false },
		{ "/etc/passwd", false },
		{ "res:///etc/passwd", false },
		{ "C:/x", false },
		{ "", false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(PackedData::is_safe_entry_path(c.path), c.safe) << c.path;
	}
}

TEST_F(PackTest, ReadsVersionThreePack) {
	PackBuilder b;
	b.entries.push_back({ "res://a.txt", bytes("alpha") });
	b.entries.push_back({ "res://sub/b.txt", bytes("bravo!") });
	b.entries.push_back({ "res://sub/deeper/c.txt", bytes("c"), 0, 32 }); // Zeros after the name.
	write_file(path("game.pck"), b.build());

	ASSERT_EQ(packs->add_pack(path("game.pck"), false, 0), OK);
	EXPECT_EQ(u8(read_text("res://a.txt")), "alpha");
	EXPECT_EQ(u8(read_text("res://sub/b.txt")), "bravo!");
	EXPECT_EQ(u8(read_text("res://sub/deeper/c.txt")), "c");
	EXPECT_EQ(FileAccess::get_size("res://sub/b.txt"), 6);
	EXPECT_EQ(FileAccess::get_modified_time("res://sub/b.txt"), 0u);
	EXPECT_EQ(FileAccess::set_read_only_attribute("res://sub", true), ERR_UNAVAILABLE);

	Ref<FileAccess> f = FileAccess::open("res://sub/b.txt", FileAccess::READ);
	uint8_t buf[10];
	f->seek(2);
	EXPECT_EQ(f->get_buffer(buf, 10), 4u);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_buffer(buf, 1), 0u);
	f->seek(7);
	EXPECT_TRUE(f->eof_reached());
	f->seek(1);
	EXPECT_FALSE(f->eof_reached());
	EXPECT_EQ(f->get_buffer(nullptr, 0), 0u);
	ErrorCapture capture;
	EXPECT_EQ(f->get_buffer(nullptr, 3), UINT64_MAX);
	EXPECT_FALSE(f->store_8(1));
	EXPECT_EQ(f->resize(3), ERR_UNAVAILABLE);
}

TEST_F(PackTest, DirectoriesInsidePacks) {
	PackBuilder b;
	b.entries.push_back({ "res://x/1.txt", bytes("1") });
	b.entries.push_back({ "res://y/2.txt", bytes("2") });
	b.entries.push_back({ "res://p.txt", bytes("p") });
	b.entries.push_back({ "res://q.txt", bytes("q") });
	write_file(path("game.pck"), b.build());
	ASSERT_EQ(packs->add_pack(path("game.pck"), false, 0), OK);

	Ref<DirAccess> da = memnew(DirAccessPack);
	EXPECT_EQ(listing(da), (std::vector<std::string>{ "x/", "y/", "p.txt", "q.txt" }));
	EXPECT_EQ(da->change_dir(".."), ERR_INVALID_PARAMETER);
	EXPECT_EQ(da->change_dir("res://.."), OK);
	EXPECT_EQ(u8(da->get_current_dir()), "res://");
	EXPECT_EQ(da->change_dir("x"), OK);
	EXPECT_EQ(u8(da->get_current_dir()), "res://x");
	EXPECT_EQ(da->change_dir(""), OK);
	EXPECT_EQ(da->change_dir("."), OK);
	EXPECT_EQ(u8(da->get_current_dir()), "res://x");
	EXPECT_TRUE(da->file_exists("1.txt"));
	EXPECT_TRUE(da->file_exists("res://y/2.txt"));
	EXPECT_FALSE(da->file_exists("2.txt"));
	EXPECT_EQ(da->change_dir("a/../../.."), OK);
	EXPECT_EQ(u8(da->get_current_dir()), "res://");
	EXPECT_EQ(da->make_dir("z"), ERR_UNAVAILABLE);
	EXPECT_EQ(u8(da->get_filesystem_type()), "PCK");
	EXPECT_TRUE(packs->has_directory("res://"));
	EXPECT_FALSE(packs->has_directory("res://nope"));
}

TEST_F(PackTest, VersionTwoOffsetsAndAppendedPacks) {
	PackBuilder v2;
	v2.version = 2;
	v2.entries.push_back({ "res://v2.txt", bytes("two") });
	write_file(path("v2.pck"), v2.build());
	ASSERT_EQ(packs->add_pack(path("v2.pck"), false, 0), OK);
	EXPECT_EQ(u8(read_text("res://v2.txt")), "two");

	// Appended to an executable: absolute base (v2) or relative (v2 flag, v3).
	const Vector<uint8_t> exe = bytes("\x7f" "ELF-pretend-executable-bytes");
	PackBuilder rel;
	rel.version = 2;
	rel.pack_flags = PACK_REL_FILEBASE;
	rel.entries.push_back({ "res://rel.txt", bytes("relative") });
	write_file(path("game.bin"), rel.build(exe, true));
	ASSERT_EQ(packs->add_pack(path("game.bin"), false, 0), OK);
	EXPECT_EQ(u8(read_text("res://rel.txt")), "relative");

	PackBuilder v3;
	v3.entries.push_back({ "res://v3.txt", bytes("three") });
	write_file(path("game3.bin"), v3.build(exe, true));
	ASSERT_EQ(packs->add_pack(path("game3.bin"), false, 0), OK);
	EXPECT_EQ(u8(read_text("res://v3.txt")), "three");

	// The magic at the end without a size that leads to another is refused silently.
	Vector<uint8_t> bogus = exe;
	for (int i = 0; i < 8; i++) {
		bogus.push_back(0x10);
	}
	for (char c : std::string("VLPC")) {
		bogus.push_back((uint8_t)c);
	}
	write_file(path("bogus.bin"), bogus);
	ErrorCapture capture;
	EXPECT_EQ(packs->add_pack(path("bogus.bin"), false, 0), ERR_FILE_UNRECOGNIZED);
	EXPECT_TRUE(capture.empty());

	// A header at an offset.
	write_file(path("ofs.bin"), v3.build(exe, false));
	EXPECT_EQ(packs->add_pack(path("ofs.bin"), true, exe.size()), OK);
	EXPECT_EQ(packs->add_pack(path("ofs.bin"), true, 3), ERR_FILE_UNRECOGNIZED);
	EXPECT_EQ(capture.last().message, "Loading self-contained executable with offset not supported.");
}

TEST_F(PackTest, RefusesUnknownVersions) {
	ErrorCapture capture;
	struct Case {
		uint32_t version, major, minor;
		bool ok;
		const char *message;
	};
	const Case cases[] = {
		{ 1, 4, 0, false, "Pack version unsupported: 1." },
		{ 4, 4, 0, false, "Pack version unsupported: 4." },
		{ 3, 4, 7, false, "Pack created with a newer version of the engine: 4.7.0." },
		{ 3, 5, 0, false, "Pack created with a newer version of the engine: 5.0.0." },
		{ 3, 4, 6, true, "" },
		{ 3, 3, 9, true, "" },
	};
	for (const Case &c : cases) {
		PackBuilder b;
		b.version = c.version;
		b.major = c.major;
		b.minor = c.minor;
		b.entries.push_back({ "res://v.txt", bytes("v") });
		write_file(path("v.pck"), b.build());
		capture.clear();
		EXPECT_EQ(packs->add_pack(path("v.pck"), false, 0) == OK, c.ok) << c.version << " " << c.major << "." << c.minor;
		if (!c.ok) {
			EXPECT_EQ(capture.last().message, c.message);
		}
	}
}

TEST_F(PackTest, EncryptedDirectoryAndEntries) {
	PackBuilder b;
	b.pack_flags = PACK_DIR_ENCRYPTED;
	b.entries.push_back({ "res://secret.txt", bytes("top secret content"), PACK_FILE_ENCRYPTED });
	b.entries.push_back({ "res://open.txt", bytes("open") });
	write_file(path("enc.pck"), b.build());
	ASSERT_EQ(packs->add_pack(path("enc.pck"), false, 0), OK);
	EXPECT_EQ(u8(read_text("res://secret.txt")), "top secret content");
	EXPECT_EQ(u8(read_text("res://open.txt")), "open");
	Ref<FileAccess> f = FileAccess::open("res://secret.txt", FileAccess::READ);
	EXPECT_EQ(f->get_length(), 18u);
}

TEST_F(PackTest, RemovalReplaceAndUnsafeEntries) {
	PackBuilder base;
	base.entries.push_back({ "res://keep.txt", bytes("base") });
	base.entries.push_back({ "res://gone.txt", bytes("x") });
	write_file(path("base.pck"), base.build());
	ASSERT_EQ(packs->add_pack(path("base.pck"), false, 0), OK);

	PackBuilder patch;
	patch.entries.push_back({ "res://keep.txt", bytes("patch") });
	patch.entries.push_back({ "res://gone.txt", Vector<uint8_t>(), PACK_FILE_REMOVAL });
	patch.entries.push_back({ "res://../../escape.txt", bytes("evil") });
	patch.entries.push_back({ "/etc/evil.txt", bytes("evil") });
	write_file(path("patch.pck"), patch.build());

	ErrorCapture capture;
	ASSERT_EQ(packs->add_pack(path("patch.pck"), false, 0), OK);
	EXPECT_EQ(u8(read_text("res://keep.txt")), "base");
	EXPECT_FALSE(packs->has_path("res://gone.txt"));
	EXPECT_FALSE(packs->has_path("res://../../escape.txt"));
	EXPECT_FALSE(packs->has_path("/etc/evil.txt"));
	EXPECT_EQ(packs->get_file_paths().size(), 1u);
	EXPECT_TRUE(capture.has_error("Pack '" + u8(path("patch.pck")) + "' holds an entry outside the resource root; it is skipped: '/etc/evil.txt'."));

	ASSERT_EQ(packs->add_pack(path("patch.pck"), true, 0), OK);
	EXPECT_EQ(u8(read_text("res://keep.txt")), "patch");
}

TEST_F(PackTest, DamagedDirectoryEndsCleanly) {
	PackBuilder b;
	b.count_override = 0x7FFFFFFF;
	b.entries.push_back({ "res://one.txt", bytes("1") });
	write_file(path("bad.pck"), b.build());
	ErrorCapture capture;
	EXPECT_EQ(packs->add_pack(path("bad.pck"), false, 0), OK);
	EXPECT_TRUE(packs->has_path("res://one.txt"));
	EXPECT_FALSE(capture.empty());

	// A path length far beyond the directory.
	PackBuilder c;
	c.entries.push_back({ "res://two.txt", bytes("2") });
	Vector<uint8_t> raw = c.build();
	const uint32_t dir_start = raw[32] | (raw[33] << 8) | (raw[34] << 16);
	raw.write[dir_start + 4 + 3] = 0x7F;
	write_file(path("bad2.pck"), raw);
	EXPECT_EQ(packs->add_pack(path("bad2.pck"), false, 0), OK);
	EXPECT_FALSE(packs->has_path("res://two.txt"));
}

TEST_F(PackTest, EntriesBeyondThePackAreSkipped) {
	PackBuilder b;
	b.entries.push_back({ "res://big.txt", bytes("12345") });
	b.entries.push_back({ "res://far.txt", bytes("6") });
	b.entries.push_back({ "res://ok.txt", bytes("7") });
	Vector<uint8_t> raw = b.build();
	const uint32_t dir_start = raw[32] | (raw[33] << 8) | (raw[34] << 16);
	// First entry: the size field claims a terabyte.
	const uint32_t first = dir_start + 4 + 4 + 13;
	raw.write[first + 8 + 5] = 1;
	// Second entry: the offset points past the end.
	const uint32_t second = first + 8 + 8 + 16 + 4 + 4 + 13;
	raw.write[second + 7] = 0x80;
	write_file(path("claims.pck"), raw);

	ErrorCapture capture;
	EXPECT_EQ(packs->add_pack(path("claims.pck"), false, 0), OK);
	EXPECT_FALSE(packs->has_path("res://big.txt"));
	EXPECT_FALSE(packs->has_path("res://far.txt"));
	EXPECT_EQ(u8(read_text("res://ok.txt")), "7");
	EXPECT_TRUE(capture.has_report("Pack '" + u8(path("claims.pck")) + "' holds an entry that ends beyond the pack; it is skipped: 'res://big.txt'."));
}

TEST_F(PackTest, SparseBundleReadsFilesOnDisk) {
	ResourceRoot root(dir);
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("data")), OK);
	write_file(path("data/s.txt"), bytes("sparse"));
	PackBuilder b;
	b.pack_flags = PACK_SPARSE_BUNDLE;
	b.entries.push_back({ "res://data/s.txt", bytes("sparse") });
	write_file(path("bundle.pck"), b.build());
	ASSERT_EQ(packs->add_pack(path("bundle.pck"), false, 0), OK);
	EXPECT_EQ(u8(read_text("res://data/s.txt")), "sparse");
}

TEST_F(PackTest, DeltaPatchesApplyInLoadOrder) {
	const Vector<uint8_t> v1 = bytes("The quick brown fox jumps over the lazy dog.");
	const Vector<uint8_t> v2 = bytes("The quick brown cat jumps over the lazy dog!");
	const Vector<uint8_t> v3 = bytes("The slow brown cat walks over the lazy dog!!");
	Vector<uint8_t> d12, d23;
	ASSERT_EQ(DeltaEncoding::encode_delta(Span<uint8_t>(v1.ptr(), v1.size()), Span<uint8_t>(v2.ptr(), v2.size()), d12), OK);
	ASSERT_EQ(DeltaEncoding::encode_delta(Span<uint8_t>(v2.ptr(), v2.size()), Span<uint8_t>(v3.ptr(), v3.size()), d23), OK);

	PackBuilder base;
	base.entries.push_back({ "res://t.txt", v1 });
	write_file(path("base.pck"), base.build());
	PackBuilder p1;
	p1.entries.push_back({ "res://t.txt", d12, PACK_FILE_DELTA });
	write_file(path("p1.pck"), p1.build());
	PackBuilder p2;
	p2.entries.push_back({ "res://t.txt", d23, PACK_FILE_DELTA });
	write_file(path("p2.pck"), p2.build());

	ASSERT_EQ(packs->add_pack(path("base.pck"), false, 0), OK);
	ASSERT_EQ(packs->add_pack(path("p1.pck"), false, 0), OK);
	ASSERT_EQ(packs->add_pack(path("p2.pck"), false, 0), OK);

	Ref<FileAccess> f = FileAccess::open("res://t.txt", FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(f->get_length(), (uint64_t)v3.size());
	EXPECT_EQ(f->get_buffer((int64_t)100), v3);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_path(), String());

	// A broken patch leaves a file that reads nothing and keeps its error.
	Vector<uint8_t> broken = d23;
	broken.write[4] = 2;
	PackBuilder p3;
	p3.entries.push_back({ "res://t.txt", broken, PACK_FILE_DELTA });
	write_file(path("p3.pck"), p3.build());
	ASSERT_EQ(packs->add_pack(path("p3.pck"), false, 0), OK);
	ErrorCapture capture;
	f = FileAccess::open("res://t.txt", FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	uint8_t b;
	EXPECT_EQ(f->get_buffer(&b, 1), 0u);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_error(), ERR_FILE_UNRECOGNIZED);
	EXPECT_TRUE(capture.has_error("Condition \"version != DELTA_VERSION_NUMBER\" is true. Returning: ERR_FILE_UNRECOGNIZED"));
}

TEST_F(PackTest, DirectorySourceServesTheResourceFolder) {
	ResourceRoot root(dir);
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("sub/.hid")), OK);
	write_file(path("top.txt"), bytes("top"));
	write_file(path(".hidden"), bytes("h"));
	write_file(path("sub/.hid/x.txt"), bytes("x"));
	ASSERT_EQ(symlink(dir.utf8().get_data(), path("sub/loop").utf8().get_data()), 0);

	PackedSourceDirectory *source = memnew(PackedSourceDirectory);
	packs->add_pack_source(source);
	ErrorCapture capture;
	EXPECT_FALSE(source->try_open_pack("res://sub", false, 0));
	EXPECT_FALSE(source->try_open_pack("res://", false, 4));
	EXPECT_EQ(capture.last().message, "Invalid PCK data. Note that loading files with a non-zero offset isn't supported with directories.");
	ASSERT_EQ(packs->add_pack("res://", false, 0), OK);

	EXPECT_TRUE(packs->has_path("res://top.txt"));
	EXPECT_TRUE(packs->has_path("res://.hidden"));
	EXPECT_TRUE(packs->has_path("res://sub/.hid/x.txt"));
	EXPECT_EQ(packs->get_size("res://top.txt"), UINT64_MAX);
	EXPECT_EQ(u8(read_text("res://sub/.hid/x.txt")), "x");

	// A pack loaded later with replacing overrides one file.
	PackBuilder b;
	b.entries.push_back({ "res://top.txt", bytes("from pack") });
	write_file(path("over.pck"), b.build());
	ASSERT_EQ(packs->add_pack(path("over.pck"), true, 0), OK);
	EXPECT_EQ(u8(read_text("res://top.txt")), "from pack");
}
