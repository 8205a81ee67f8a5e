// The floor of a form that writes more than a number: the peer kit's floor (read a line, add
// up its bytes), writing instead a line of N bytes (the first of them from the sum) per line
// read, through a 64 KB buffer. Against the floor, what the bytes of a longer answer cost by
// themselves: `bench/cpu-ab 11 corpus FLOOR build/bench/quorvane-byte-floor -- N` (the floor
// ignores N).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char output[1 << 16];
size_t used = 0;

void Flush() {
    for (size_t done = 0; done < used;) {
        const ssize_t written = write(1, output + done, used - done);
        if (written <= 0) std::exit(1);
        done += size_t(written);
    }
    used = 0;
}

} // namespace

int main(int argc, char **argv) {
    const bool help = argc == 2 && std::strcmp(argv[1], "--help") == 0;
    const long size = argc == 2 && !help ? std::strtol(argv[1], nullptr, 10) : 0;
    if (size < 2 || size > long(sizeof output)) { // a letter and the newline at least
        std::fprintf(help ? stdout : stderr,
                     "usage: quorvane-byte-floor BYTES-PER-LINE (2 to %zu)\n"
                     "Reads lines from standard input and writes a line of that many bytes for "
                     "each.\n",
                     sizeof output);
        return help ? 0 : 2;
    }
    std::string line(size_t(size), 'x');
    line.back() = '\n';
    static char input[1 << 16];
    std::setvbuf(stdin, input, _IOFBF, sizeof input);
    char text[4096];
    unsigned long sum = 0;
    bool open = false; // a line begun and not yet answered
    const auto answer = [&] {
        if (used + line.size() > sizeof output) Flush();
        line[0] = char('a' + sum % 26);
        std::memcpy(output + used, line.data(), line.size());
        used += line.size();
        sum = 0;
        open = false;
    };
    while (std::fgets(text, sizeof text, stdin) != nullptr) {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
        for (; *p != '\0' && *p != '\n'; ++p) sum += *p;
        open = true;
        if (*p == '\n') answer(); // a longer line goes on in the next fgets
    }
    if (open) answer();
    Flush();
    return 0;
}
