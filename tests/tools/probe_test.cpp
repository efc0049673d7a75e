// The regex-probe test driver, run as a child process: a table of request
// lines and the answers they must get (malformed requests, lone surrogates in
// and out, every error class among them), and a conversation that waits for
// each answer before sending the next request.
//
// MW_REGEX_PROBE is the path of the built program (set by CMake).
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Feeds the probe program one JSON request per line and pairs requests with output lines purely by
// position. Tables go through ExpectAnswers, which hands all lines to RunProbe and compares parsed
// JSON; tests interested in only some fields call RunProbe themselves and pick the answers apart.
// The last test bypasses both and holds the child's input and output as pipes, because input
// redirected from a file cannot show when an answer is flushed. Each run starts a new process, so
// the tests share no state. POSIX leaves the declaration of environ to the program; posix_spawn
// needs it to pass on this process's environment.
extern char** environ;

namespace {

using nlohmann::json;

// Runs the probe on the given lines at once and answers its output lines.
std::vector<std::string> RunProbe(const std::vector<std::string>& ALines) {
    // mkstemp replaces the six X's in place, so this must be a writable array. Afterwards it names
    // the created file, for the shell redirection and for unlink.
    char path[] = "/tmp/mw-probe-input-XXXXXX";
    const int fd = mkstemp(path);
    // No output stands for a run that could not be made. Every caller first compares the number of
    // answers with the number of requests, so this shows up there as a size mismatch.
    if (fd < 0) return {};
    std::string input;
    // A request must not contain a newline itself, or it would count as two and shift the later
    // answers. An empty string becomes a blank line, which is still a request that needs an
    // answer.
    for (const std::string& line : ALines) input += line + "\n";
    // The signed comparison catches both an error (-1) and a short write; in either case the probe
    // is not started.
    const bool written =
        write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size());
    close(fd);
    std::vector<std::string> out;
    if (written) {
        const std::string command = std::string("'") + MW_REGEX_PROBE + "' < " + path;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            std::string line;
            // c is an int because EOF lies outside the byte values; held in a char, a 0xFF byte
            // could pass for the end of the output.
            for (int c; (c = fgetc(pipe)) != EOF;) {
                if (c == '\n') {
                    out.push_back(line);
                    line.clear();
                } else {
                    line += static_cast<char>(c);
                }
            }
            if (!line.empty()) out.push_back(line);  // an unterminated last line shows up too
            // pclose waits for the child and returns its wait status, 0 only for a normal exit
            // with code 0, so a crash after correct answers still fails the test. ASSERT_EQ would
            // not compile here, as it needs a function returning void.
            EXPECT_EQ(pclose(pipe), 0) << "the probe did not exit cleanly";
        }
    }
    unlink(path);
    return out;
}

// The request is sent as it stands and so must fit on one line; the answer is only parsed here and
// may wrap over several source lines.
struct Case {
    const char* request;
    const char* answer;  // compared as JSON, field order aside
};

// One process answers the whole table: a request that fails must not stop
// the probe or shift the answers that follow.
void ExpectAnswers(const std::vector<Case>& ACases) {
    std::vector<std::string> lines;
    for (const Case& c : ACases) lines.push_back(c.request);
    const std::vector<std::string> answers = RunProbe(lines);
    // The loop below indexes answers by the row number, so a missing line must stop here. The
    // ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(answers.size(), ACases.size());
    for (std::size_t i = 0; i < ACases.size(); ++i) {
        // With exceptions turned off, bad output gives a discarded value instead of a throw, and
        // the failure can quote the raw line.
        const json got = json::parse(answers[i], nullptr, false);
        ASSERT_FALSE(got.is_discarded()) << "not JSON: " << answers[i];
        EXPECT_EQ(got, json::parse(ACases[i].answer)) << "request: " << ACases[i].request;
    }
}

// Groups are [index,length] with indexes from 1, and [0,0] for a group that took no part: the
// second match of the first row is the a at 5, without a b. In the substitute row, @- lists the
// starts "2 2 0", @+ the lengths "1 1 0", and the text before and after the match gives "ac".
// Splitting a subject without a separator answers no pieces, not the whole subject.
TEST(RegexProbeTest, EngineOperations) {
    // The raw strings need the delimiter j because many patterns end in )" and would close a plain
    // R"( literal. With start 3 and length 2, ^ holds at the region's first unit; with start alone
    // it still means the beginning of the text, so c is not found. Offset 3 in "aXbXc" passes over
    // the X at 2 and replaces the one at 4.
    ExpectAnswers({
        {R"j({"op":"match","pattern":"(?<y>a)(b)?","subject":"xab a","all":true})j",
         R"j({"matches":[{"groups":[[2,2],[2,1],[3,1]]},{"groups":[[5,1],[5,1],[0,0]]}],
             "names":["","y",""],"mark":"","error_mark":""})j"},
        {R"j({"op":"match","pattern":"(?<y>a)(b)?","subject":"xab a"})j",
         R"j({"matches":[{"groups":[[2,2],[2,1],[3,1]]}],"names":["","y",""],"mark":"","error_mark":""})j"},
        {R"j({"op":"match","pattern":"z","subject":"abc"})j",
         R"j({"matches":[],"names":[""],"mark":"","error_mark":""})j"},
        {R"j({"op":"match","pattern":"A","subject":"xa","options":"i","optimize":"none"})j",
         R"j({"matches":[{"groups":[[2,1]]}],"names":[""],"mark":"","error_mark":""})j"},
        {R"j({"op":"match","pattern":"a b","subject":"ab","options":"xm"})j",
         R"j({"matches":[{"groups":[[1,2]]}],"names":[""],"mark":"","error_mark":""})j"},
        // start and length: the region cd begins at 3.
        {R"j({"op":"match","pattern":"^c","subject":"abcdef","start":3,"length":2})j",
         R"j({"matches":[{"groups":[[3,1]]}],"names":[""],"mark":"","error_mark":""})j"},
        {R"j({"op":"match","pattern":"^c","subject":"abcdef","start":3})j",
         R"j({"matches":[],"names":[""],"mark":"","error_mark":""})j"},
        // The attempt at 1 failed with e in force; the match passed n last.
        {R"j({"op":"match","pattern":"(*MARK:m)a(*MARK:n)|(*MARK:e)q","subject":"xa"})j",
         R"j({"matches":[{"groups":[[2,1]]}],"names":[""],"mark":"n","error_mark":"e"})j"},
        {R"j({"op":"replace","pattern":"\\d+","subject":"a1b22c","replacement":"<$&>"})j",
         R"j({"result":"a<1>b<22>c"})j"},
        {R"j({"op":"replace","pattern":"X","subject":"aXbXc","replacement":"-","offset":3})j",
         R"j({"result":"aXb-c"})j"},
        {R"j({"op":"replace","pattern":"\\d+","subject":"a1b22c","replacement":"\\t","count":1})j",
         R"j({"result":"a\tb22c"})j"},
        {R"j({"op":"split","pattern":",","subject":"a,b,,c"})j",
         R"j({"pieces":["a","b","","c"]})j"},
        {R"j({"op":"split","pattern":"\\d","subject":"a1b2c3","count":2})j",
         R"j({"pieces":["a","b2c3"]})j"},
        {R"j({"op":"split","pattern":",","subject":"abc"})j", R"j({"pieces":[]})j"},
        {R"j({"op":"substitute","pattern":"(b)(x)?","subject":"abc","template":"@- @+ $`$'"})j",
         R"j({"result":"2 2 0 1 1 0 ac"})j"},
        {R"j({"op":"substitute","pattern":"(b)","subject":"xyz","template":"$&"})j",
         R"j({"result":""})j"},
        {R"j({"op":"escape","kind":"decode","text":"a\\tb\\x41"})j", R"j({"result":"a\tbA"})j"},
        {R"j({"op":"escape","kind":"encode","text":"\ta b"})j", R"j({"result":"\\ta\\x20b"})j"},
        {R"j({"op":"escape","kind":"regexchars","text":"1+1=2?"})j",
         R"j({"result":"1\\+1=2\\?"})j"},
    });
}

// A lone surrogate has no valid UTF-8 form, so such a text travels as an array of UTF-16 units:
// 55296 is 0xD800, 56320 is 0xDC00. The form is chosen per string, hence "a" beside [55296] in one
// list of pieces. The pattern array spells \x{d800} unit by unit, and 55357,56832 is the pair for
// U+1F600.
TEST(RegexProbeTest, CodeUnitArraysCarryLoneSurrogatesBothWays) {
    ExpectAnswers({
        // The dot takes one unit; a lone high surrogate is one too.
        {R"j({"op":"match","pattern":".","subject":[55296,97],"all":true})j",
         R"j({"matches":[{"groups":[[1,1]]},{"groups":[[2,1]]}],"names":[""],"mark":"","error_mark":""})j"},
        {R"j({"op":"match","pattern":[92,120,123,100,56,48,48,125],"subject":[97,55296]})j",
         R"j({"matches":[{"groups":[[2,1]]}],"names":[""],"mark":"","error_mark":""})j"},
        {R"j({"op":"replace","pattern":"a","subject":[56320,97],"replacement":"b"})j",
         R"j({"result":[56320,98]})j"},
        {R"j({"op":"split","pattern":",","subject":[97,44,55296]})j",
         R"j({"pieces":["a",[55296]]})j"},
        {R"j({"op":"escape","kind":"decode","text":"\\x{d800}"})j", R"j({"result":[55296]})j"},
        // A valid pair written as units comes back as a string.
        {R"j({"op":"escape","kind":"encode","text":[55357,56832]})j", R"j({"result":"😀"})j"},
    });
}

TEST(RegexProbeTest, AMessageQuotingALoneSurrogateComesAsCodeUnits) {
    // The units are an opening parenthesis and a lone high surrogate: the unclosed group makes
    // compiling fail, and the message quotes the pattern.
    const std::vector<std::string> answers =
        RunProbe({R"j({"op":"match","pattern":[40,55296],"subject":"x"})j"});
    ASSERT_EQ(answers.size(), 1u);
    const json got = json::parse(answers[0]);
    EXPECT_EQ(got["error"]["class"], "EVelRegExpCompile");
    const json& message = got["error"]["message"];
    ASSERT_TRUE(message.is_array()) << answers[0];
    // Only the presence of the surrogate is checked, which leaves the wording of the message free.
    EXPECT_NE(std::find(message.begin(), message.end(), 55296), message.end());
}

// Messages are compared exactly, leading spaces included. $+[2] fails because the pattern b has no
// group 2. The final row is an ordinary match, which must still be answered after five failures in
// the same process.
TEST(RegexProbeTest, ErrorsNameTheirClassAndTheProbeGoesOn) {
    ExpectAnswers({
        {R"j({"op":"match","pattern":"(","subject":"x"})j",
         R"j({"error":{"class":"EVelRegExpCompile","message":" ( がマッチしません; ( <-- "}})j"},
        {R"j({"op":"substitute","pattern":"(b)","subject":"abc","template":"$-x"})j",
         R"j({"error":{"class":"EVelRegExpRuntime","message":"$-x数値が必要です"}})j"},
        {R"j({"op":"replace","pattern":"b","subject":"abc","replacement":"$+[2]"})j",
         R"j({"error":{"class":"EVelRegExpRuntime","message":"グループ番号<2>は範囲を越えています"}})j"},
        {R"j({"op":"escape","kind":"decode","text":"\\x{4g}"})j",
         R"j({"error":{"class":"EVelRegExp","message":"\\x{4g <-- 16進数が必要です"}})j"},
        {R"j({"op":"escape","kind":"decode","text":"\\x{1234567}"})j",
         R"j({"error":{"class":"Exception","message":"\\x{1234567 <--  { がマッチしません"}})j"},
        {R"j({"op":"match","pattern":"a","subject":"a"})j",
         R"j({"matches":[{"groups":[[1,1]]}],"names":[""],"mark":"","error_mark":""})j"},
    });
}

TEST(RegexProbeTest, MalformedRequestsAreAnsweredWithClassRequest) {
    // The rows cover broken JSON, a value that is no object, missing, unknown or misspelt fields,
    // wrong types and values out of range. 65536 is one more than a UTF-16 unit can hold;
    // 4294967296 is 2^32, which would wrap to 0 if cut to 32 bits.
    const char* const malformed[] = {
        "not json",
        "",
        R"j({"op":"match","pattern":"a")j",  // cut short
        "[1,2]",
        R"j({"pattern":"a","subject":"a"})j",
        R"j({"op":"frobnicate"})j",
        R"j({"op":"match","pattern":"a"})j",
        R"j({"op":"match","pattern":"a","subjet":"a"})j",
        R"j({"op":"match","pattern":7,"subject":"a"})j",
        R"j({"op":"match","pattern":"a","subject":[65536]})j",
        R"j({"op":"match","pattern":"a","subject":["a"]})j",
        R"j({"op":"match","pattern":"a","subject":"a","options":"q"})j",
        R"j({"op":"match","pattern":"a","subject":"a","optimize":"fast"})j",
        R"j({"op":"match","pattern":"a","subject":"a","start":1.5})j",
        R"j({"op":"match","pattern":"a","subject":"a","start":4294967296})j",
        R"j({"op":"match","pattern":"a","subject":"a","all":"yes"})j",
        R"j({"op":"escape","kind":"rot13","text":"a"})j",
        R"j({"op":"facade-matches","pattern":"a","subject":"a","options":"L"})j",
    };
    std::vector<std::string> lines(std::begin(malformed), std::end(malformed));
    // A good request at the end shows that the probe survived all the bad ones and that the
    // answers are still in step; the loop stops one short to leave it out.
    lines.push_back(R"j({"op":"split","pattern":",","subject":"a,b"})j");
    const std::vector<std::string> answers = RunProbe(lines);
    ASSERT_EQ(answers.size(), lines.size());
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const json got = json::parse(answers[i], nullptr, false);
        EXPECT_EQ(got["error"]["class"], "request") << lines[i] << " -> " << answers[i];
        EXPECT_TRUE(got["error"]["message"].is_string()) << lines[i];
    }
    EXPECT_EQ(json::parse(answers.back()), json::parse(R"j({"pieces":["a","b"]})j"));
}

TEST(RegexProbeTest, ExplainReportsTheModesAndLengths) {
    const std::vector<std::string> answers = RunProbe({
        R"j({"op":"match","pattern":"ab(c|de)","subject":"xabde","explain":true})j",
        R"j({"op":"match","pattern":"a+","subject":"b","start":0,"explain":true})j",
    });
    ASSERT_EQ(answers.size(), 2u);
    const json first = json::parse(answers[0]);
    // The match "abde" starts at 2 with length 4, and group 1 is the "de" at 4. The lengths follow
    // from the pattern: 2 units for ab plus 1 or 2 for the group, so 3 and 4.
    EXPECT_EQ(first["matches"], json::parse(R"j([{"groups":[[2,4],[4,2]]}])j"));
    EXPECT_EQ(first["explain"]["min_length"], 3);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(first["explain"]["max_length"], 4);
    // The modes are whatever the prefilter chose; they must be member names.
    EXPECT_EQ(first["explain"]["lead_mode"].get<std::string>().rfind("lcm", 0), 0u);
    EXPECT_EQ(first["explain"]["pre_match_mode"].get<std::string>().rfind("pm", 0), 0u);
    // Compiled even when the run tries nothing (a start below 1).
    const json second = json::parse(answers[1]);
    EXPECT_EQ(second["matches"], json::array());
    EXPECT_EQ(second["explain"]["min_length"], 1);
    // -1 says there is no upper limit, as a+ can repeat without end.
    EXPECT_EQ(second["explain"]["max_length"], -1);
}

TEST(RegexProbeTest, ExplainSaysWhetherTheLazyDfaServesAndWhyNot) {
    const std::vector<std::string> answers = RunProbe({
        R"j({"op":"match","pattern":"(x+x+)+y","subject":"xxxxy","explain":true})j",
        R"j({"op":"match","pattern":"(\\w+|x)\\1","subject":"abb","explain":true})j",
    });
    ASSERT_EQ(answers.size(), 2u);
    const json served = json::parse(answers[0]);
    // Group 1 holds all four x's, [1,4]: the captures must be right even when the DFA serves a
    // pattern with nested repeats.
    EXPECT_EQ(served["matches"], json::parse(R"j([{"groups":[[1,5],[1,4]]}])j"));
    EXPECT_EQ(served["explain"]["dfa"], "used");
    // A back-reference is no unit test: the backtracker alone serves it.
    EXPECT_EQ(json::parse(answers[1])["explain"]["dfa"], "a code that is not one unit test");
}

TEST(RegexProbeTest, ExplainSaysWhetherTheMemoIsOnAndWhy) {
    const std::vector<std::string> answers = RunProbe({
        R"j({"op":"match","pattern":"(a*)*b","subject":"aacb","explain":true})j",
        R"j({"op":"match","pattern":"(a|b)+(?1)","subject":"ab","explain":true})j",
    });
    ASSERT_EQ(answers.size(), 2u);
    const json on = json::parse(answers[0])["explain"];
    EXPECT_EQ(on["memo"], true);
    // In "aacb" the attempts at 1, 2 and 3 run into the c before finding a b; the match comes only
    // at 4.
    EXPECT_GT(on["memo_slots"].get<int>(), 0);  // the failed starts used it
    const json off = json::parse(answers[1])["explain"];
    EXPECT_EQ(off["memo"], false);
    // (?1) calls group 1 as a subroutine, and the reason need only mention "call", whatever the
    // rest says.
    EXPECT_NE(off["memo_reason"].get<std::string>().find("call"), std::string::npos);
}

// a* on "baa" finds an empty match at 1, "aa" at 2 and another empty one at 4, just past the last
// unit. A start of 2 skips the first digit of "1a2b3", yet the indexes 3 and 5 still count from
// the beginning of the whole text. With wildcards, * becomes (.*) and ? becomes (.).
TEST(RegexProbeTest, FacadeOperations) {
    ExpectAnswers({
        {R"j({"op":"facade-escape","text":"a.b\r\nc"})j", R"j({"result":"a\\.b\\r\\nc"})j"},
        {R"j({"op":"facade-escape","text":"a*b?","wildcards":true})j",
         R"j({"result":"a(.*)b(.)"})j"},
        {R"j({"op":"facade-result","pattern":"(\\w+) (\\w+)","subject":"ab cd","template":"$2 $1"})j",
         R"j({"result":"cd ab"})j"},
        {R"j({"op":"facade-result","pattern":"B","subject":"abc","template":"[$&]","options":"i"})j",
         R"j({"result":"[b]"})j"},
        {R"j({"op":"facade-matches","pattern":"a*","subject":"baa"})j",
         R"j({"matches":[{"index":1,"length":0,"value":""},{"index":2,"length":2,"value":"aa"},
                        {"index":4,"length":0,"value":""}]})j"},
        {R"j({"op":"facade-matches","pattern":"\\d","subject":"1a2b3","start":2})j",
         R"j({"matches":[{"index":3,"length":1,"value":"2"},{"index":5,"length":1,"value":"3"}]})j"},
        {R"j({"op":"facade-matches","pattern":"(","subject":"x","options":"c"})j",
         R"j({"error":{"class":"EVelRegExpCompile","message":" ( がマッチしません; ( <-- "}})j"},
    });
}

// A caller may wait for each answer before it writes the next request: the
// probe must answer (and flush) line by line, not when its input ends.
TEST(RegexProbeTest, AnswersEachLineBeforeTheNextArrives) {
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // The child must not keep the parent's end of its own input: while it held a write end open,
    // it would never see the end of input, and waitpid below would hang.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    char program[] = MW_REGEX_PROBE;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends as well, so that a child that dies gives readLine an end
    // of file at once instead of a silent wait.
    close(toChild[0]);
    close(fromChild[1]);
    ASSERT_EQ(spawned, 0);

    // Reads one line, giving up after 20 seconds.
    auto readLine = [&]() {
        // Reading single bytes leaves the next answer in the pipe. The timeout starts anew for
        // each byte, so it limits silence, not the whole line. At end of file poll returns 1 but
        // read returns 0, which ends the loop too.
        std::string line;
        pollfd p{fromChild[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 20'000) == 1 && read(fromChild[0], &c, 1) == 1) {
            if (c == '\n') return line;
            line += c;
        }
        // This text equals none of the expected answers, so a timeout or early exit fails the
        // comparison; a partial line is dropped.
        return std::string("<no answer>");
    };
    // The newline stands in an ordinary literal because a raw string would send a backslash and an
    // n.
    const std::string requests[] = {
        R"j({"op":"replace","pattern":"a","subject":"banana","replacement":"o"})j"
        "\n",
        "oops\n",
        R"j({"op":"split","pattern":"n","subject":"banana"})j"
        "\n",
    };
    const char* const expected[] = {
        R"j({"result":"bonono"})j",
        R"j({"error":{"class":"request","message":"not a well-formed JSON text"}})j",
        R"j({"pieces":["ba","a","a"]})j",
    };
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(write(toChild[1], requests[i].data(), requests[i].size()),
                  static_cast<ssize_t>(requests[i].size()));
        // Compared as text, not as JSON: here field order and spacing count too.
        EXPECT_EQ(readLine(), expected[i]);
    }
    // Closing the input is what tells the probe to finish, so it must come before waitpid, or each
    // side would wait for the other.
    close(toChild[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(fromChild[0]);
}

}  // namespace
