/*
 * Holds a media picker controller and its outcome: Init makes a fresh multi-selection controller
 * and clears the result, and either picker callback stores a copy of the picked items (or null on
 * cancel), then marks done and hides the view.
 */
#include "cMP_Picker.h"

cMP_Picker::cMP_Picker() : m_pCtrl(nullptr), m_pResult(nullptr), m_bDone(false) {}

cMP_Picker::~cMP_Picker()
{
    delete m_pCtrl;
    delete m_pResult;
}

void cMP_Picker::Init()
{
    delete m_pCtrl;
    m_pCtrl = new MediaPickerController();
    m_pCtrl->allowsPickingMultipleItems = true;
    delete m_pResult;
    m_pResult = nullptr;
    m_bDone = false;
}

void cMP_Picker::mediaPickerDidPickMediaItems(const std::vector<uint64_t>& items)
{
    delete m_pResult;
    m_pResult = new std::vector<uint64_t>(items);
    Finish();
}

void cMP_Picker::mediaPickerDidCancel()
{
    delete m_pResult;
    m_pResult = nullptr;
    Finish();
}

void cMP_Picker::Finish()
{
    m_bDone = true;
    if (m_pCtrl)
        m_pCtrl->viewShown = false;
}
