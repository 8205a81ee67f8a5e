// Pictures of the calculator compared with reviewed PNG files. QUORVANE_UPDATE_GOLDEN=1 writes
// them anew (look at every one before committing); a mismatch leaves the new picture next to
// the test binary.
#include <cstdlib>
#include <vector>

#include "tests/ui/session.h"
#include "tests/support/golden.h"

namespace {

struct Scene {
    const char *name;
    std::vector<WORD> clicks; // before the formula is typed
    const char *formula;      // entered with Enter; null for none
};

void PrintTo(const Scene &scene, std::ostream *out) {
    *out << scene.name;
}

class Picture : public test::Session, public ::testing::WithParamInterface<Scene> {};

// The real system font, so that the pictures are what a person sees.
TEST_P(Picture, OfTheMainWindow) {
    const Scene &scene = GetParam();
    for (WORD id : scene.clicks) Click(id);
    if (scene.formula != nullptr) {
        Type(scene.formula);
        Press(VK_RETURN);
    }
    Then([&] { ExpectGolden(backend->Capture(MainWindow), std::string(scene.name) + ".png"); });
    Close();
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Calculator, Picture,
                         ::testing::Values(Scene{"start", {}, nullptr},
                                           Scene{"molecular", {}, "CuSO4(H2O)5"},
                                           Scene{"exact", {IDC_EXACT}, "CuSO4(H2O)5"},
                                           Scene{"percent", {IDC_PERCENT}, "CuSO4(H2O)5"},
                                           Scene{"error", {}, "CuSO4 5H2O"}),
                         [](const auto &info) { return std::string(info.param.name); });

class HelpPicture : public test::Session {};

TEST_F(HelpPicture, TheDialogOverTheMainWindow) {
    Type("CuSO4(H2O)5");
    Press(VK_RETURN);
    Click(IDC_HELP);
    Then([this] { ExpectGolden(backend->CaptureScreen(), "help.png"); });
    Press(VK_RETURN);
    Close();
    EXPECT_EQ(Run(), 0);
}

} // namespace
