// File reading through FileAccess against the C library, and compressed
// files in each mode against one plain library call over the same data.

#include "core/io/compression.h"
#include "core/io/fastlz.h"
#include "core/io/file_access.h"
#include "drivers/unix/file_access_unix.h"

#include <benchmark/benchmark.h>

#include <zlib.h>
#include <zstd.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t BIG_FILE_SIZE = int64_t(256) << 20; // 256 MiB.
constexpr int64_t COMPRESSED_SIZE = int64_t(16) << 20; // 16 MiB.
constexpr int64_t CHUNK = 64 << 10;

std::string big_file_path() {
	return "/tmp/vorel_bench_big_" + std::to_string(getpid());
}

void ensure_setup() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);

	FILE *f = fopen(big_file_path().c_str(), "wb");
	std::vector<uint8_t> chunk(CHUNK);
	uint32_t x = 1;
	for (int64_t written = 0; written < BIG_FILE_SIZE; written += CHUNK) {
		for (uint8_t &b : chunk) {
			x = x * 1664525u + 1013904223u;
			b = uint8_t(x >> 24);
		}
		fwrite(chunk.data(), 1, CHUNK, f);
	}
	fclose(f);
	atexit([]() { unlink(big_file_path().c_str()); });
}

// Text-like data that compresses the way resources do.
std::vector<uint8_t> compressible_data() {
	std::vector<uint8_t> data(COMPRESSED_SIZE);
	static const char *words[] = { "node ", "transform ", "resource ", "position = ", "Vector3(0, 1, 0) ", "\n", "[sub_resource] ", "0.5 " };
	uint32_t x = 7;
	size_t i = 0;
	while (i < data.size()) {
		x = x * 1664525u + 1013904223u;
		const char *w = words[(x >> 24) % 8];
		for (const char *c = w; *c && i < data.size(); c++) {
			data[i++] = (uint8_t)*c;
		}
	}
	return data;
}

void BM_FileAccessSequentialRead(benchmark::State &state) {
	ensure_setup();
	std::vector<uint8_t> buffer(CHUNK);
	const String path = String::utf8(big_file_path().c_str());
	for (auto _ : state) {
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::READ);
		uint64_t total = 0;
		uint64_t n;
		while ((n = f->get_buffer(buffer.data(), CHUNK)) > 0) {
			total += n;
		}
		benchmark::DoNotOptimize(total);
	}
	state.SetBytesProcessed(state.iterations() * BIG_FILE_SIZE);
}
BENCHMARK(BM_FileAccessSequentialRead)->Unit(benchmark::kMillisecond);

void BM_FreadSequentialRead(benchmark::State &state) {
	ensure_setup();
	std::vector<uint8_t> buffer(CHUNK);
	for (auto _ : state) {
		FILE *f = fopen(big_file_path().c_str(), "rb");
		uint64_t total = 0;
		size_t n;
		while ((n = fread(buffer.data(), 1, CHUNK, f)) > 0) {
			total += n;
		}
		fclose(f);
		benchmark::DoNotOptimize(total);
	}
	state.SetBytesProcessed(state.iterations() * BIG_FILE_SIZE);
}
BENCHMARK(BM_FreadSequentialRead)->Unit(benchmark::kMillisecond);

// Compressed files: write and read back 16 MiB in 4096-byte blocks.
void BM_CompressedFileWrite(benchmark::State &state) {
	ensure_setup();
	const std::vector<uint8_t> data = compressible_data();
	const String path = String::utf8(("/tmp/vorel_bench_c_" + std::to_string(getpid())).c_str());
	for (auto _ : state) {
		Ref<FileAccess> f = FileAccess::open_compressed(path, FileAccess::WRITE, (FileAccess::CompressionMode)state.range(0));
		f->store_buffer(data.data(), data.size());
		f->close();
	}
	unlink(path.utf8().get_data());
	state.SetBytesProcessed(state.iterations() * COMPRESSED_SIZE);
}
BENCHMARK(BM_CompressedFileWrite)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_CompressedFileRead(benchmark::State &state) {
	ensure_setup();
	const std::vector<uint8_t> data = compressible_data();
	const String path = String::utf8(("/tmp/vorel_bench_r_" + std::to_string(getpid())).c_str());
	{
		Ref<FileAccess> f = FileAccess::open_compressed(path, FileAccess::WRITE, (FileAccess::CompressionMode)state.range(0));
		f->store_buffer(data.data(), data.size());
	}
	std::vector<uint8_t> out(data.size());
	for (auto _ : state) {
		Ref<FileAccess> f = FileAccess::open_compressed(path, FileAccess::READ, (FileAccess::CompressionMode)state.range(0));
		benchmark::DoNotOptimize(f->get_buffer(out.data(), out.size()));
	}
	unlink(path.utf8().get_data());
	state.SetBytesProcessed(state.iterations() * COMPRESSED_SIZE);
}
BENCHMARK(BM_CompressedFileRead)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The plain library calls: the same data in the same 4096-byte blocks, in
// memory, with each library's own entry point.
void BM_LibraryCompressBlocks(benchmark::State &state) {
	const std::vector<uint8_t> data = compressible_data();
	std::vector<uint8_t> out(8192);
	const int mode = (int)state.range(0);
	for (auto _ : state) {
		uint64_t total = 0;
		for (size_t ofs = 0; ofs < data.size(); ofs += 4096) {
			switch (mode) {
				case 0:
					total += fastlz_compress(&data[ofs], 4096, out.data());
					break;
				case 1: {
					uLongf len = out.size();
					compress2(out.data(), &len, &data[ofs], 4096, Z_DEFAULT_COMPRESSION);
					total += len;
				} break;
				case 2:
					total += ZSTD_compress(out.data(), out.size(), &data[ofs], 4096, 3);
					break;
				case 3: {
					z_stream s = {};
					deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
					s.next_in = (Bytef *)&data[ofs];
					s.avail_in = 4096;
					s.next_out = out.data();
					s.avail_out = out.size();
					deflate(&s, Z_FINISH);
					total += s.total_out;
					deflateEnd(&s);
				} break;
			}
		}
		benchmark::DoNotOptimize(total);
	}
	state.SetBytesProcessed(state.iterations() * COMPRESSED_SIZE);
}
BENCHMARK(BM_LibraryCompressBlocks)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_LibraryDecompressBlocks(benchmark::State &state) {
	const std::vector<uint8_t> data = compressible_data();
	const int mode = (int)state.range(0);
	// Compress each block once with the library itself.
	std::vector<std::vector<uint8_t>> blocks;
	std::vector<uint8_t> out(8192);
	for (size_t ofs = 0; ofs < data.size(); ofs += 4096) {
		size_t n = 0;
		switch (mode) {
			case 0:
				n = fastlz_compress(&data[ofs], 4096, out.data());
				break;
			case 1: {
				uLongf len = out.size();
				compress2(out.data(), &len, &data[ofs], 4096, Z_DEFAULT_COMPRESSION);
				n = len;
			} break;
			case 2:
				n = ZSTD_compress(out.data(), out.size(), &data[ofs], 4096, 3);
				break;
			case 3: {
				z_stream s = {};
				deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
				s.next_in = (Bytef *)&data[ofs];
				s.avail_in = 4096;
				s.next_out = out.data();
				s.avail_out = out.size();
				deflate(&s, Z_FINISH);
				n = s.total_out;
				deflateEnd(&s);
			} break;
		}
		blocks.emplace_back(out.begin(), out.begin() + n);
	}
	std::vector<uint8_t> dst(4096);
	ZSTD_DCtx *dctx = ZSTD_createDCtx();
	for (auto _ : state) {
		uint64_t total = 0;
		for (const std::vector<uint8_t> &b : blocks) {
			switch (mode) {
				case 0:
					total += fastlz_decompress(b.data(), (int)b.size(), dst.data(), 4096);
					break;
				case 1: {
					uLongf len = 4096;
					uncompress(dst.data(), &len, b.data(), b.size());
					total += len;
				} break;
				case 2:
					total += ZSTD_decompressDCtx(dctx, dst.data(), 4096, b.data(), b.size());
					break;
				case 3: {
					z_stream s = {};
					inflateInit2(&s, 31);
					s.next_in = (Bytef *)b.data();
					s.avail_in = b.size();
					s.next_out = dst.data();
					s.avail_out = 4096;
					inflate(&s, Z_FINISH);
					total += s.total_out;
					inflateEnd(&s);
				} break;
			}
		}
		benchmark::DoNotOptimize(total);
	}
	ZSTD_freeDCtx(dctx);
	state.SetBytesProcessed(state.iterations() * COMPRESSED_SIZE);
}
BENCHMARK(BM_LibraryDecompressBlocks)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
