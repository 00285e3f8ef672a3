#include "TackleTables.h"

// Tables are laid out one record per row.
// clang-format off
const RodInfo RodTypes[ROD_COUNT] = {
    {568, 6.4f, 6.0f, 0, 0, "Rod_BasicUltraLightSpinning.bdae"},
    {569, 6.5f, 6.0f, 0, 125, "Rod_KevlarLightSpinning.bdae"},
    {570, 6.6f, 8.0f, 0, 250, "Rod_KevlarMediumSpinning.bdae"},
    {571, 6.8f, 20.0f, 0, 390, "Rod_KevlarHeavySpinning.bdae"},
    {572, 6.9f, 30.0f, 0, 0, "Rod_UltraHeavySpinning.bdae"},
};

// The second and fifth rows use the same model, "FlourLine.bdae", but their other values differ,
// so a model name does not identify a row.
const LineInfo LineTypes[LINE_COUNT] = {
    {578, 100, 0.3f, 0, "BasicLine.bdae"},
    {579, 100, 0.8f, 50, "FlourLine.bdae"},
    {580, 100, 0.7f, 100, "ThikLine.bdae"},
    {581, 150, 0.5f, 175, "LongLine.bdae"},
    {582, 100, 0.8f, 0, "FlourLine.bdae"},
};

// Holds five rows, like the rod and line tables, with one model per row.
const ReelInfo ReelTypes[REEL_COUNT] = {
    {573, 0, "Reel_UltraLight.bdae"}, {574, 150, "Reel_Light.bdae"}, {575, 300, "Reel_Medium.bdae"},
    {576, 450, "Reel_Heavy.bdae"},    {577, 0, "Reel_UltraHeavy.bdae"},
};

// Several lures share one model and differ only in the picture column. For example, the three
// "Lure_HollmanSpoonLure.bdae" rows use red, blue and gold pictures.
const LureInfo LureTypes[LURE_COUNT] = {
    {548, 1, 4, 2, 0, "Lure_AcroGyroJigLure.bdae", "Lure_AcroGyroJigLure_Red.png", 0, 0},
    {549, 2, 4, 2, 40, "Lure_HollmanJigLure.bdae", "Lure_HollmanJigLure_Silver.png", 0, 0},
    {550, 2, 4, 1, 75, "Lure_Miller&UllmanJigs.bdae", "Lure_MillerUllmanJigs_Silver.png", 0, 0},
    {551, 1, 4, 1, 0, "Lure_AcroGyroTailspinner.bdae", "Lure_AcroGyroTailspinner_Blue.png", 4, 2},
    {552, 0, 0, 1, 0, "Lure_HollmanWaddler.bdae", "Lure_HollmanWaddler_Gold.png", 0, 1},
    {553, 1, 0, 1, 40, "Lure_AcroFizzer.bdae", "Lure_AcroFizzer_Blue.png", 0, 0},
    {554, 2, 0, 1, 75, "Lure_AcroPopperFly.bdae", "Lure_AcroPopperFly_Blue.png", 0, 0},
    {555, 1, 0, 1, 0, "Lure_AcroGyroSurfaceBlobber.bdae", "Lure_AcroGyroSurfaceBlobber_Gold.png", 0, 10},
    {556, 1, 1, 1, 0, "Lure_HollmanSpoonLure.bdae", "Lure_HollmanSpoonLure_Red.png", 2, 1},
    {557, 2, 1, 2, 40, "Lure_HollmanSpoonLure.bdae", "Lure_HollmanSpoonLure_Blue.png", 0, 0},
    {558, 2, 1, 1, 75, "Lure_HollmanSpoonLure.bdae", "Lure_HollmanSpoonLure_Gold.png", 0, 0},
    {559, 1, 1, 1, 0, "Lure_HollmanWillowleaf.bdae", "Lure_HollmanWillowleaf_Green.png", 2, 7},
    {560, 1, 2, 1, 0, "Lure_HollmanFattieBait.bdae", "Lure_HollmanFattieBait_Blue.png", 1, 1},
    {561, 2, 2, 1, 40, "Lure_HollmanFarcasterMinnow.bdae", "Lure_HollmanFarcasterMinnow_Red.png", 0, 0},
    {562, 1, 2, 2, 75, "Lure_AcroDeepDive.bdae", "Lure_AcroDeepDiver_Blue.png", 0, 0},
    {563, 2, 2, 1, 0, "Lure_Miller&UllmanRattler.bdae", "Lure_MillerUllmanRattler_Silver.png", 3, 6},
    {564, 2, 0, 1, 0, "Lure_LebberBassJerkbait.bdae", "Lure_LebberBassJerkbait_Silver.png", 3, 1},
    {565, 2, 0, 1, 40, "Lure_LebberBassSurfaceWorm.bdae", "Lure_LebberBassSurfaceWorm_Gold.png", 0, 0},
    {566, 1, 0, 1, 75, "Lure_LebberBassGrub.bdae", "Lure_LebberBassGrub_Blue.png", 0, 0},
    {567, 1, 0, 1, 0, "Lure_LeeberBassRibbonTail.bdae", "Lure_LebberBassRibbontail_Brown.png", 4, 8},
};
// clang-format on
