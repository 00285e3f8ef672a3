// The live well view: the angler state that shows the fish kept on this trip one at a time, with
// the species name, length and weight in the language's units, a trophy mark near the species'
// record, a position/count counter and the fish's animated model in the middle of the screen,
// turned to face the camera. Previous and next page through the list, wrapping at both ends; back
// returns to the deck. While it is up the mission clock stays paused and the pause button hidden.
#pragma once

#include "StateMachine/StateMachine.h"

#include "HUD/HUD.h"
#include "Progress/FishStats.h"

#include "CoreArray.h"

#include <vector>

class CPlayer;
struct FishInfo;

namespace irr
{
namespace scene
{
class ISceneNode;
}
} // namespace irr

class PSLivewell : public IState<CPlayer>
{
public:
    PSLivewell();
    ~PSLivewell() override;

    void OnSuspend(CPlayer* player, unsigned int now) override;
    void OnResume(CPlayer* player, unsigned int now) override;
    void OnEnter(CPlayer* player, unsigned int now) override;
    void OnExit(CPlayer* player) override;
    void Update(CPlayer* player, unsigned int dt) override;
    void Render(CPlayer* player) override;

    //! Takes the preview out of the scene and empties the draw list; nothing without a preview.
    void RemoveNode();
    //! Appends every skinned mesh node of the subtree, depth first, parents before children.
    void SetNodesToDraw(irr::scene::ISceneNode* node);
    //! Builds the preview of fish m_index in place of the current one. A species outside the
    //! table, a model that does not load or one without a skinned mesh shows nothing.
    void UpdateNodeToDraw();

    //! The preview's uniform scale for a fish: its share of the species' maximum length, less
    //! 0.009 per inch above 20 (not below 0.15 then), and 60 % for the slender species.
    static float PreviewScale(const FishStats& fish, const FishInfo& species);
    //! A length or weight close to the species' record earns the trophy mark: above 95 % of it.
    static bool IsTrophy(float value, float maximum);
    //! The species' row of the design table, or null outside it.
    static const FishInfo* Species(const FishStats& fish);

    HUD::Button* m_backButton;
    HUD::Button* m_prevButton;
    HUD::Button* m_nextButton;
    int m_index;
    std::vector<FishStats> m_fishes;
    irr::core::array<irr::scene::ISceneNode*> m_nodesToDraw;
    irr::scene::ISceneNode* m_previewNode;

private:
    //! The live well list of the trip: the mission's while one runs, else free fishing's.
    void LoadFishes();
    //! Paging buttons shown only for more than one fish.
    void ShowPaging(bool shown);
    void RenderTexts(CPlayer* player);
};
