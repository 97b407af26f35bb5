// Writes a zip archive of every file below a folder, the same bytes on every run and every
// machine: entries in byte order of their paths, stored without compression, each dated
// 1980-01-01 00:00 with mode 0644, whatever the files' own times, owners and modes. The
// archive appears whole or not at all: it is written to a new file beside ARCHIVE and renamed
// onto it once complete, and when it cannot be written the new file is removed and an older
// ARCHIVE stays as it was.
//
//     zip_folder FOLDER ARCHIVE
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "tool_files.h"

namespace {

std::uint32_t crc32_of(const std::string &bytes)
{
	static const std::array<std::uint32_t, 256> table = [] {
		std::array<std::uint32_t, 256> entries{};
		for (std::uint32_t n = 0; n < 256; ++n) {
			std::uint32_t c = n;
			for (int bit = 0; bit < 8; ++bit)
				c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
			entries[n] = c;
		}
		return entries;
	}();
	std::uint32_t crc = 0xFFFFFFFFu;
	for (unsigned char byte : bytes)
		crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
	return crc ^ 0xFFFFFFFFu;
}

// Little-endian fields of the zip headers.
void put16(std::string &out, std::uint32_t value)
{
	out += static_cast<char>(value & 0xFF);
	out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string &out, std::uint32_t value)
{
	put16(out, value & 0xFFFF);
	put16(out, value >> 16);
}

constexpr std::uint32_t dos_time = 0;                    // 00:00:00
constexpr std::uint32_t dos_date = (0 << 9) | (1 << 5) | 1; // 1980-01-01
constexpr std::uint32_t made_by_unix = (3 << 8) | 20;   // Unix, zip 2.0
constexpr std::uint32_t needed = 10;                     // zip 1.0: stored files
constexpr std::uint32_t file_mode = 0100644;

struct entry {
	std::string name;
	std::uint32_t crc;
	std::uint32_t size;
	std::uint32_t offset;
};

// The header fields a local header and a central one share, from "version needed" on.
void put_common(std::string &out, const entry &file)
{
	put16(out, needed);
	put16(out, 0); // no flags
	put16(out, 0); // stored
	put16(out, dos_time);
	put16(out, dos_date);
	put32(out, file.crc);
	put32(out, file.size); // compressed
	put32(out, file.size);
	put16(out, static_cast<std::uint32_t>(file.name.size()));
	put16(out, 0); // no extra field
}

// `bytes` as the whole of `path`, through a file of a name of its own in the same folder,
// created for this run only ("x": never one that exists), renamed onto `path` when written.
bool replace_file(const std::filesystem::path &path, const std::string &bytes)
{
	std::random_device random;
	std::filesystem::path partial;
	std::FILE *out = nullptr;
	for (int attempt = 0; attempt < 16 && !out; ++attempt) {
		char suffix[32];
		std::snprintf(suffix, sizeof suffix, ".partial-%08x", static_cast<unsigned>(random()));
		partial = path;
		partial += suffix;
		out = std::fopen(partial.string().c_str(), "wbx");
		if (!out && errno != EEXIST)
			break;
	}
	if (!out) {
		std::fprintf(stderr, "zip_folder: %s: cannot create %s: %s\n", path.string().c_str(),
			     partial.string().c_str(), std::strerror(errno));
		return false;
	}
	bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
	int error = errno;
	if (std::fclose(out) != 0 && written) {
		written = false;
		error = errno;
	}
	std::error_code renamed;
	if (written)
		std::filesystem::rename(partial, path, renamed);
	if (!written || renamed) {
		std::fprintf(stderr, "zip_folder: %s: cannot write it: %s\n", path.string().c_str(),
			     written ? renamed.message().c_str() : std::strerror(error));
		std::remove(partial.string().c_str());
		return false;
	}
	return true;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: zip_folder FOLDER ARCHIVE\n");
		return 2;
	}
	const std::filesystem::path folder = argv[1];
	std::vector<std::string> names;
	std::error_code error;
	for (auto walk = std::filesystem::recursive_directory_iterator(folder, error);
	     !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error))
		if (walk->is_regular_file())
			names.push_back(walk->path().lexically_relative(folder).generic_string());
	if (error) {
		std::fprintf(stderr, "zip_folder: %s: %s\n", folder.string().c_str(), error.message().c_str());
		return 1;
	}
	std::sort(names.begin(), names.end());
	if (names.size() > 0xFFFF) {
		std::fprintf(stderr, "zip_folder: %s: too many files for a plain zip\n", folder.string().c_str());
		return 1;
	}

	std::string archive;
	std::vector<entry> entries;
	for (const std::string &name : names) {
		std::string bytes;
		if (!read_whole_file("zip_folder", folder / name, bytes))
			return 1;
		if (bytes.size() > 0xFFFFFFFEu || archive.size() > 0xFFFFFFFEu - bytes.size()) {
			std::fprintf(stderr, "zip_folder: %s: too large for a plain zip\n", name.c_str());
			return 1;
		}
		entry file{name, crc32_of(bytes), static_cast<std::uint32_t>(bytes.size()),
			   static_cast<std::uint32_t>(archive.size())};
		put32(archive, 0x04034b50);
		put_common(archive, file);
		archive += name;
		archive += bytes;
		entries.push_back(file);
	}

	const auto directory_offset = static_cast<std::uint32_t>(archive.size());
	for (const entry &file : entries) {
		put32(archive, 0x02014b50);
		put16(archive, made_by_unix);
		put_common(archive, file);
		put16(archive, 0); // no comment
		put16(archive, 0); // disk 0
		put16(archive, 0); // binary
		put32(archive, file_mode << 16);
		put32(archive, file.offset);
		archive += file.name;
	}
	const auto directory_size = static_cast<std::uint32_t>(archive.size()) - directory_offset;
	put32(archive, 0x06054b50);
	put16(archive, 0);
	put16(archive, 0);
	put16(archive, static_cast<std::uint32_t>(entries.size()));
	put16(archive, static_cast<std::uint32_t>(entries.size()));
	put32(archive, directory_size);
	put32(archive, directory_offset);
	put16(archive, 0); // no comment

	return replace_file(argv[2], archive) ? 0 : 1;
}
