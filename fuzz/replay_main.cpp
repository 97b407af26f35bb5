// Runs a fuzz target once on each file named on the command line, without libFuzzer, so that
// the seeds and every input that ever made a target fail are judged again by the normal suite.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

int main(int argc, char **argv)
{
	if (argc < 2) {
		std::fprintf(stderr, "usage: %s INPUT...\n", argv[0]);
		return 2;
	}
	for (int i = 1; i < argc; ++i) {
		std::ifstream file(argv[i], std::ios::binary);
		if (!file) {
			std::fprintf(stderr, "%s: cannot open\n", argv[i]);
			return 1;
		}
		std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
		std::fprintf(stderr, "%s: %zu bytes\n", argv[i], bytes.size());
		LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
	}
	return 0;
}
