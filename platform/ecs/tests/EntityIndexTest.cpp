// Entity indices: primary and multi, several keys per entity, and their registration by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ecs/tests/TestContext.h"

using namespace ecs::testing;

namespace {

using NameIndex = ecs::PrimaryEntityIndex<TestEntity, std::string>;
using TagIndex = ecs::EntityIndex<TestEntity, std::string>;

// Keyed by the event's component, or the entity's own while taking in existing entities.
std::string NameKey(TestEntity& e, ecs::IComponent* c) {
    // The event's component carries the key being left or taken, so the result does not depend on
    // what the entity holds at that moment. The static_cast does not check the class, so this
    // function fits only groups whose events carry name components, such as the one on
    // Lookup::Name.
    return (c != nullptr ? static_cast<NameComponent*>(c) : e.name())->value;
}
std::vector<std::string> TagKeys(TestEntity& e, ecs::IComponent* c) {
    return (c != nullptr ? static_cast<TagComponent*>(c) : e.GetComponent<TagComponent>(Lookup::Tag))->tags;
}

}  // namespace

TEST(PrimaryEntityIndex, ListsTakesInExistingAndFollowsReplaceAndDestroy) {
    TestContext ctx;
    TestEntity* early = ctx.CreateEntity();
    // Named before the index exists, so no event reports it to the index; the constructor has to
    // read the group's present members itself.
    early->AddName("early");
    NameIndex index("Name", ctx.GetGroup(M(Lookup::Name)), NameKey);
    EXPECT_EQ(index.GetEntity("early"), early);
    EXPECT_EQ(index.GetEntity("nobody"), nullptr);

    TestEntity* e = ctx.CreateEntity();
    e->AddName("a");
    EXPECT_EQ(index.GetEntity("a"), e);
    EXPECT_EQ(e->retainCount(), 3);  // context, group, index

    // Moves the listing from "a" to "b". The count is 3 again afterwards, so the index ends with a
    // single hold; a surplus one would keep the object from being reused after Destroy.
    e->ReplaceName("b");
    EXPECT_EQ(index.GetEntity("a"), nullptr);
    EXPECT_EQ(index.GetEntity("b"), e);
    EXPECT_EQ(e->retainCount(), 3);

    e->Destroy();
    EXPECT_EQ(index.GetEntity("b"), nullptr);
    // Reuse needs the last hold gone, so a count of 1 shows that both group and index let go of e;
    // early is still alive.
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
}

TEST(PrimaryEntityIndex, DuplicateKeyIsRefusedAndOnlyTheLeavingEntityIsUnlisted) {
    TestContext ctx;
    NameIndex index("Name", ctx.GetGroup(M(Lookup::Name)), NameKey);
    TestEntity* first = ctx.CreateEntity();
    first->AddName("id");
    TestEntity* second = ctx.CreateEntity();
    try {
        second->AddName("id");
        FAIL();
    } catch (const ecs::EntityIndexException& ex) {
        EXPECT_STREQ(ex.what(), "Entity for key 'id' already exists!\nOnly one entity for a primary key is allowed.");
    }
    EXPECT_TRUE(second->HasComponent(Lookup::Name));  // the change itself stands
    EXPECT_EQ(index.GetEntity("id"), first);
    EXPECT_EQ(second->retainCount(), 2);  // context and group, not the index

    // The second one leaving must neither unlist nor release the first.
    second->RemoveName();
    // Both entities produce the key "id", so unlisting has to look at who is listed under the key,
    // not just at the key.
    EXPECT_EQ(index.GetEntity("id"), first);
    EXPECT_EQ(first->retainCount(), 3);
    second->Destroy();
    first->Destroy();  // the index still releases the first exactly once
    EXPECT_EQ(index.GetEntity("id"), nullptr);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 2);
}

TEST(PrimaryEntityIndex, SeveralKeysPerEntityAreCheckedBeforeAnyIsListed) {
    TestContext ctx;
    ecs::PrimaryEntityIndex<TestEntity, std::string> cells("Cells", ctx.GetGroup(M(Lookup::Tag)), TagKeys);
    TestEntity* a = ctx.CreateEntity();
    a->AddTag({"c1", "c2"});
    EXPECT_EQ(cells.GetEntity("c1"), a);
    EXPECT_EQ(cells.GetEntity("c2"), a);
    EXPECT_EQ(a->retainCount(), 3);  // one hold however many keys

    TestEntity* b = ctx.CreateEntity();
    // c3 is free and c2 belongs to a. Listing key by key would put b under c3 before the clash on
    // c2 shows, leaving it half listed.
    EXPECT_THROW(b->AddTag({"c3", "c2"}), ecs::EntityIndexException);
    EXPECT_FALSE(cells.HasEntity("c3"));  // nothing of b was listed
    // b still has its tag and leaves the group here with the keys c3 and c2, so a's listing under
    // c2 has to survive that departure.
    b->Destroy();
    EXPECT_EQ(cells.GetEntity("c2"), a);
    a->Destroy();
    EXPECT_EQ(cells.count(), 0);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 2);
}

TEST(PrimaryEntityIndex, ExistingDuplicatesFailTheIndexWithoutLeavingItSubscribed) {
    TestContext ctx;
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddName("same");
    b->AddName("same");
    // The constructor throws, so the destructor of NameIndex itself does not run for this object;
    // what it retained or subscribed must be undone before the exception leaves it.
    EXPECT_THROW(NameIndex("Name", ctx.GetGroup(M(Lookup::Name)), NameKey), ecs::EntityIndexException);
    EXPECT_EQ(a->retainCount(), 2);  // context and group: the failed index holds nothing
    EXPECT_TRUE(ctx.GetGroup(M(Lookup::Name)).OnEntityAdded.Empty());
    a->ReplaceName("other");  // nothing dangling is called
}

TEST(EntityIndex, SetsPerKeyAreTheIndexOwnAndFollowChanges) {
    TestContext ctx;
    TagIndex index("Tag", ctx.GetGroup(M(Lookup::Tag)), TagKeys);
    // The reference is kept through the changes below, so the index must go on updating this same
    // set instead of replacing it.
    const auto& shop = index.GetEntities("shop");  // made empty for a key no entity has
    EXPECT_TRUE(shop.empty());

    TestEntity* a = ctx.CreateEntity();
    a->AddTag({"shop", "daily", "shop"});  // a repeated key lists once
    TestEntity* b = ctx.CreateEntity();
    b->AddTag({"shop"});
    EXPECT_EQ(shop.entities(), (std::vector<TestEntity*>{a, b}));
    EXPECT_EQ(index.GetEntities("daily").entities(), std::vector<TestEntity*>{a});
    EXPECT_EQ(a->retainCount(), 3);

    a->Destroy();
    EXPECT_EQ(shop.entities(), std::vector<TestEntity*>{b});
    EXPECT_TRUE(index.GetEntities("daily").empty());
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
    // Unlike GetEntities, which makes an empty set for an unknown key, this lookup returns null,
    // and a caller has to check for it.
    EXPECT_EQ(index.FindEntities("never"), nullptr);
}

TEST(EntityIndex, SingleKeyFormAndDeactivation) {
    TestContext ctx;
    ecs::EntityIndex<TestEntity, std::string> byName("Name", ctx.GetGroup(M(Lookup::Name)), NameKey);
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddName("x");
    // A second entity under "x" is accepted here, where the primary index would throw.
    b->AddName("x");
    b->ReplaceName("y");
    EXPECT_EQ(byName.GetEntities("x").entities(), std::vector<TestEntity*>{a});
    EXPECT_EQ(byName.GetEntities("y").entities(), std::vector<TestEntity*>{b});

    byName.Deactivate();
    EXPECT_TRUE(byName.GetEntities("x").empty());
    // The third hold was the index's; context and group keep theirs while the index is inactive.
    EXPECT_EQ(a->retainCount(), 2);
    byName.Activate();  // takes in the group's entities again
    EXPECT_EQ(byName.GetEntities("x").entities(), std::vector<TestEntity*>{a});
}

TEST(Context, EntityIndicesByName) {
    TestContext ctx;
    ctx.AddEntityIndex(std::make_unique<NameIndex>("Name", ctx.GetGroup(M(Lookup::Name)), NameKey));
    EXPECT_TRUE(ctx.HasEntityIndex("Name"));
    // No entity has a name yet, so building the second index succeeds and the throw is about the
    // registered name.
    EXPECT_THROW(ctx.AddEntityIndex(std::make_unique<NameIndex>("Name", ctx.GetGroup(M(Lookup::Name)), NameKey)),
                 ecs::ContextEntityIndexDoesAlreadyExistException);
    EXPECT_THROW(ctx.GetEntityIndex("Missing"), ecs::ContextEntityIndexDoesNotExistException);
    // "Name" is registered, but as a NameIndex; asking for another index class fails with the same
    // exception as an unknown name.
    EXPECT_THROW(ctx.GetEntityIndex<TagIndex>("Name"), ecs::ContextEntityIndexDoesNotExistException);

    TestEntity* e = ctx.CreateEntity();
    e->AddName("n");
    EXPECT_EQ(ctx.GetEntityIndex<NameIndex>("Name").GetEntity("n"), e);
    EXPECT_EQ(ctx.ToString(), "Test");
}
