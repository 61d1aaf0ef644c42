#include "platform/base/ObjectHandle.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace jp {
namespace {

// The table only keeps the pointers: stand-ins that are never looked into will do.
struct Stand {
    std::array<char, 1> byte{};
    SceneObject* object() { return reinterpret_cast<SceneObject*>(&byte); }
};

TEST(ObjectHandleTest, HandlesNameTheirObjectUntilItIsReleasedAndNeverItsSlotsNextOne) {
    Stand first;
    Stand second;
    const ObjectHandle firstHandle = ObjectHandle::acquire(first.object());
    EXPECT_EQ(firstHandle.get(), first.object());
    ObjectHandle::release(firstHandle);
    EXPECT_EQ(firstHandle.get(), nullptr);

    // The freed slot is taken again, under a new serial.
    const ObjectHandle secondHandle = ObjectHandle::acquire(second.object());
    EXPECT_EQ(secondHandle.index, firstHandle.index);
    EXPECT_NE(secondHandle.serial, firstHandle.serial);
    EXPECT_EQ(firstHandle.get(), nullptr);
    EXPECT_EQ(secondHandle.get(), second.object());

    // Releasing through a stale handle frees nothing.
    ObjectHandle::release(firstHandle);
    EXPECT_EQ(secondHandle.get(), second.object());
    ObjectHandle::release(secondHandle);
    EXPECT_EQ(ObjectHandle{}.get(), nullptr);
}

TEST(ObjectHandleTest, ManyObjectsKeepTheirHandlesAsTheTableGrowsAndSlotsAreReused) {
    std::vector<Stand> stands(3000);
    std::vector<ObjectHandle> handles;
    for (Stand& stand : stands) handles.push_back(ObjectHandle::acquire(stand.object()));
    // Every other one goes; a freed slot is reused before the table grows again, the
    // last freed first.
    for (size_t i = 0; i < handles.size(); i += 2) ObjectHandle::release(handles[i]);
    for (size_t i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(handles[i].get(), i % 2 == 0 ? nullptr : stands[i].object()) << i;
    }
    Stand later;
    const ObjectHandle reused = ObjectHandle::acquire(later.object());
    EXPECT_EQ(reused.index, handles[handles.size() - 2].index);
    EXPECT_EQ(reused.get(), later.object());
    ObjectHandle::release(reused);
    for (size_t i = 1; i < handles.size(); i += 2) ObjectHandle::release(handles[i]);
    for (const ObjectHandle& handle : handles) EXPECT_EQ(handle.get(), nullptr);
}

} // namespace
} // namespace jp
