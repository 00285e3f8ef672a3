// cMP_Picker: the platform's media picker, through which the user picks songs of the music library,
// with this object as its delegate. The picked songs arrive as a collection of persistent ids.
#pragma once

#include <cstdint>
#include <vector>

//! The picker's controller: its settings and whether its view is shown.
struct MediaPickerController
{
    bool allowsPickingMultipleItems = false;
    bool viewShown = true;
};

class cMP_Picker
{
public:
    cMP_Picker();
    //! Releases the controller and the picked collection.
    ~cMP_Picker();
    cMP_Picker(const cMP_Picker&) = delete;
    cMP_Picker& operator=(const cMP_Picker&) = delete;

    //! A new controller allowing several items; no result; not done.
    void Init();
    void Display() {}
    //! Done with a picked collection.
    bool IsDone() const { return m_bDone && m_pResult; }
    //! Done without one.
    bool IsCancelled() const { return m_bDone && !m_pResult; }
    const std::vector<uint64_t>* GetCollection() const { return m_pResult; }
    MediaPickerController* GetController() { return m_pCtrl; }

    // The picker's delegate calls: keep the collection (or none), mark done and take the view away.
    void mediaPickerDidPickMediaItems(const std::vector<uint64_t>& items);
    void mediaPickerDidCancel();

private:
    void Finish();

    MediaPickerController* m_pCtrl;
    std::vector<uint64_t>* m_pResult;
    bool m_bDone;
};
