// F5 and F8: the text box's exchange file "txt_wndw_output.txt" in the
// working folder, and what a file that cannot be written or read changes.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "gui_fixture.h"
#include "gui_textbox.h"
#include "orva_test.h"

namespace {

const char* const exchangeFile = "txt_wndw_output.txt";

class TextExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        openGuiWindow();
        box.multiLine = true;
        box.text = "local\ntext";
        box.cursor = 4;
    }
    void TearDown() override { resetTestInput(); }

    void type(int sym) {
        typeKey(sym, 0, [this] { box.update(); });
    }

    ScratchFolder folder;
    GUI_Textbox box;
};

TEST_F(TextExchangeTest, F5ReplacesTheFileWithTheText) {
    writeFile(exchangeFile, "a much longer text that was in the file before");
    type(SDLK_F5);
    EXPECT_EQ(readFile(exchangeFile), "local\ntext");
    EXPECT_EQ(box.text, "local\ntext");
    EXPECT_EQ(box.cursor, 4);
    EXPECT_EQ(folder.entries(), std::vector<std::string>({exchangeFile}));
}

TEST_F(TextExchangeTest, F8SwapsTextAndFile) {
    // Longer than one read piece, with a byte the text box cannot type.
    std::string contents(2500, 'q');
    contents[1234] = '\0';
    contents += "\nend";
    writeFile(exchangeFile, contents);
    type(SDLK_F8);
    EXPECT_EQ(box.text, contents);
    EXPECT_EQ(box.cursor, 0);
    EXPECT_EQ(readFile(exchangeFile), "local\ntext");
    type(SDLK_F8);
    EXPECT_EQ(box.text, "local\ntext") << "a second F8 swaps back";
    EXPECT_EQ(readFile(exchangeFile), contents);
}

TEST_F(TextExchangeTest, F8WithoutAFileChangesNothing) {
    type(SDLK_F8);
    EXPECT_EQ(box.text, "local\ntext");
    EXPECT_EQ(box.cursor, 4);
    EXPECT_TRUE(folder.entries().empty()) << "F8 creates no file";
}

TEST_F(TextExchangeTest, AFolderInThePlaceOfTheFileChangesNothing) {
    ASSERT_EQ(mkdir(exchangeFile, 0755), 0);
    for (int key : {SDLK_F5, SDLK_F8}) {
        SCOPED_TRACE(key);
        type(key);
        EXPECT_EQ(box.text, "local\ntext");
        EXPECT_EQ(box.cursor, 4);
        struct stat info;
        ASSERT_EQ(stat(exchangeFile, &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(folder.entries(), std::vector<std::string>({exchangeFile})) << "nothing left behind";
    }
}

// While it lives, files cannot grow beyond `bytes`: writes past it fail (as
// on a full disk), even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved;
    void (*oldHandler)(int);
};

TEST_F(TextExchangeTest, AWriteThatFailsChangesNeitherTextNorFile) {
    writeFile(exchangeFile, "old");
    for (int key : {SDLK_F5, SDLK_F8}) {
        SCOPED_TRACE(key);
        {
            FileSizeLimit limit(4); // "local\ntext" does not fit
            type(key);
        }
        EXPECT_EQ(readFile(exchangeFile), "old");
        EXPECT_EQ(box.text, "local\ntext");
        EXPECT_EQ(box.cursor, 4);
        EXPECT_EQ(folder.entries(), std::vector<std::string>({exchangeFile})) << "nothing left behind";
    }
}

} // namespace
