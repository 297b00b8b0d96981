/*
 * Checks the English line and the Chinese notice that DataFolderInUse builds from a folder and an
 * optional process id.
 */
#include "runner/DataFolderInUse.h"

#include <gtest/gtest.h>

using namespace Quillfen::Runner;

TEST(DataFolderInUse, TheLineAndTheNoticeNameTheFolderAndTheHolder) {
    const DataFolderInUse known("/home/p/.local/share/quillfen", 4242);
    EXPECT_STREQ(known.what(), "the data folder /home/p/.local/share/quillfen is in use by another quillfen (pid 4242); "
                               "this one does not start");
    EXPECT_EQ(known.Notice(), "成语填字已经打开了，请回到已打开的游戏。\n数据文件夹：/home/p/.local/share/quillfen\n（进程 4242）");
    EXPECT_STREQ(DataFolderInUse::Title, "成语填字");
    // Has to stay distinct from 0 and 2, which ScriptDriver returns for a completed and a failed
    // script, and from 1.
    EXPECT_NE(DataFolderInUse::ExitStatus, 0);
    EXPECT_NE(DataFolderInUse::ExitStatus, 1);
    EXPECT_NE(DataFolderInUse::ExitStatus, 2);

    // Without a pid the line says "pid unknown", while the notice leaves out its process line.
    const DataFolderInUse unknown("/d", std::nullopt);
    EXPECT_STREQ(unknown.what(), "the data folder /d is in use by another quillfen (pid unknown); this one does not start");
    EXPECT_EQ(unknown.Notice(), "成语填字已经打开了，请回到已打开的游戏。\n数据文件夹：/d");
}
