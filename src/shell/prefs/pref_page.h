#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/form.h"

namespace kest {

/// A page of the preferences. It fills its fields from the settings when it is made, and changes
/// no setting before WriteBack().
class CPrefPage : public FormPage {
public:
    /// Stores the fields, as of the last UpdateFields().
    virtual void WriteBack() {
        for (const auto& store : m_stores) store();
    }

protected:
    /// A field that starts as a copy of `setting` and is written back to it.
    template <class T>
    T& FieldFor(T& setting) {
        const auto field = std::make_shared<T>(setting);
        m_stores.push_back([field, &setting] { setting = *field; });
        return *field;
    }

    /// Lays the items out from the top down, and fills the controls.
    void SetItems(LayoutItems items) {
        items.emplace_back(kStretch);
        SetContent(Column(items));
        UpdateControls();
    }
    static QLayout* Indented(const LayoutItem& item) { return Row({Space{22}, Grow(item)}); }

    /// Enables `ids` while `condition` holds, which depends on the controls `causes`.
    void EnableWhile(const std::vector<int>& ids, const std::vector<int>& causes,
                     const std::function<bool()>& condition) {
        const auto update = [=, this] { EnableControls(ids, condition()); };
        OnChange(causes, update);
        update();
    }

private:
    std::vector<std::function<void()>> m_stores;
};

}  // namespace kest
