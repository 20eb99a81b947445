// The content generator run as the build runs it: the same sources give the same bytes,
// quickly, and bad invocations fail without writing anything.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kGenerator = IRONWAKE_BINARY_DIR "/tools/ironwake-gen";

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the generator with the arguments (already quoted); its exit code.
int Generate(const std::string& args) {
    const int status = std::system((Quote(kGenerator) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Processor seconds (user and system) that finished child processes have used so far. The
// generator's budget is held against these rather than the wall clock, which a busy machine
// stretches without the generator getting any slower.
double ChildCpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr double kGeneratorCpuBudget = 80.0;  // the instrumented build runs about four times slower
#else
constexpr double kGeneratorCpuBudget = 20.0;  // all threads together; about 11 s today
#endif

// Every file below a folder, by relative path, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

class ContentGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("ironwake-gen-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A game folder laid out as the build does before it runs the generator.
    fs::path Assemble(const std::string& name) {
        const fs::path dir = root_ / name;
        fs::copy(IRONWAKE_SOURCE_DIR "/data", dir, fs::copy_options::recursive);
        return dir;
    }

    fs::path root_;
};

TEST_F(ContentGenerator, SameSourcesGiveSameBytes) {
    const fs::path a = Assemble("a"), b = Assemble("b");
    const double before = ChildCpuSeconds();
    ASSERT_EQ(Generate(Quote(a.string())), 0);
    const double seconds = ChildCpuSeconds() - before;
    ASSERT_EQ(Generate(Quote(b.string() + "/")), 0);

    const auto first = Contents(a), second = Contents(b);
    EXPECT_TRUE(first.count("BMP/MENI/uvod.bmp"));
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        SCOPED_TRACE(path);
        const auto other = second.find(path);
        ASSERT_NE(other, second.end());
        EXPECT_TRUE(bytes == other->second) << "contents differ";
    }
    EXPECT_LT(seconds, kGeneratorCpuBudget);
}

TEST_F(ContentGenerator, RefusesBadArguments) {
    const std::string missing = Quote((root_ / "missing").string());
    const struct {
        std::string args;
        int code;
    } cases[] = {
        {"", 2},
        {missing, 1},
        {Quote(root_.string()) + " " + Quote(root_.string()), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Generate(c.args), c.code);
    }
    EXPECT_FALSE(fs::exists(root_ / "missing"));
    EXPECT_TRUE(fs::is_empty(root_));
}

}  // namespace
