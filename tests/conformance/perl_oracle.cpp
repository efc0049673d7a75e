// Perl as a second opinion (see perl_oracle.h). The
// pattern and subject go to perl as lists of hexadecimal code points, so no
// quoting can change them; the answer comes back in the harness's notation,
// positions counted in UTF-16 units.
#include "perl_oracle.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace matchwright::conformance {

namespace {

// The loop of reference.cpp in Perl: search from a start, record every
// group, go on at the end of the match (one character further after an
// empty one). Prints "groups" on the first line, then one line per match.
const char* const kScript = R"PERL(
no warnings;
my ($ph, $sh, $fl) = @ARGV;
my $p = join '', map { chr hex } grep { /^[0-9A-F]+$/ } split /,/, $ph;
my $s = join '', map { chr hex } grep { /^[0-9A-F]+$/ } split /,/, $sh;
$p =~ s/\\Q(.*?)(?:\\E|$)/quotemeta($1)/ge;
$p =~ s/\\g<([-+]?\d+)>/(?$1)/g;
$p =~ s/\\g'([-+]?\d+)'/(?$1)/g;
$p =~ s/\\g<(\w+)>/(?&$1)/g;
$p =~ s/\\g'(\w+)'/(?&$1)/g;
$fl = '' if $fl eq '-';
my $re = eval { qr/(?^$fl:$p)/ };
if (!defined $re) { print "refused\n"; exit 0; }
my @u16 = (0);
for my $i (0 .. length($s) - 1) { push @u16, $u16[-1] + (ord(substr($s, $i, 1)) > 0xFFFF ? 2 : 1); }
my $start = 0;
my $n = 0;
while ($start <= length($s) && $n < 200) {
    pos($s) = $start;
    last unless $s =~ /$re/g;
    my @g;
    for my $k (0 .. $#+) {
        if (defined $-[$k]) { push @g, ($u16[$-[$k]] + 1) . "," . ($u16[$+[$k]] - $u16[$-[$k]]); }
        else { push @g, "0,0"; }
    }
    print join(" ", @g), "\n";
    my ($b, $e) = ($-[0], $+[0]);
    $start = $e > $b ? $e : $e + 1;
    $n++;
}
)PERL";

std::string HexList(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X,", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

// Single-quoted for the shell; the script holds no single quote of its own
// that is not escaped here.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

TRunResult RunPerl(const TGeneratedCase& ACase) {
    TRunResult r;
    std::string flags;
    if (ACase.Options.I) flags += 'i';
    if (ACase.Options.M) flags += 'm';
    if (ACase.Options.S) flags += 's';
    if (ACase.Options.X) flags += 'x';
    if (flags.empty()) flags = "-";
    const std::string command = "perl -e " + ShellQuote(kScript) + " " + HexList(ACase.RefPattern) +
                                "- " + HexList(ACase.Subject) + "- " + flags + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    std::string out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) out += buf;
    if (pclose(pipe) != 0 || out.rfind("refused", 0) == 0) return r;
    r.Compiled = true;
    std::size_t pos = 0;
    while (pos < out.size()) {
        const std::size_t eol = out.find('\n', pos);
        const std::string line = out.substr(pos, eol - pos);
        pos = eol == std::string::npos ? out.size() : eol + 1;
        TMatchSpans m;
        int index = 0, length = 0;
        for (const char* q = line.c_str(); std::sscanf(q, "%d,%d", &index, &length) == 2;) {
            m.push_back({index, length});
            q = std::strchr(q, ' ');
            if (q == nullptr) break;
            ++q;
        }
        if (!m.empty()) r.Matches.push_back(m);
    }
    r.GroupCount = r.Matches.empty() ? 0 : static_cast<int>(r.Matches[0].size()) - 1;
    return r;
}

}  // namespace matchwright::conformance
