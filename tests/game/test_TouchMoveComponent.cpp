/*
 * These tests drag a box with `TouchMoveComponent` and check where it ends, its z order and which
 * events it sends, then test the shapes that serve as targets. The first movement of a drag stores
 * the node's position and z order and raises it. In `MOVE_TO_TARGET` mode the release either
 * reports the index of the target that was hit or springs the node back and cancels. The other
 * modes end without a spring back. The shape tests at the end need no scene and fix which edges
 * count as inside and what empty outlines mean.
 */
#include "Classes/common/component/PolygonHelp.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/VeskCircle.h"
#include "Classes/common/component/VeskEllipse.h"
#include "Classes/common/component/VeskRect.h"
#include "tests/game/support/ComponentTestSupport.h"

using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class TouchMoveComponentTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        // The sibling at 3 covers the box at 2, so a test can see from the sorted children that
        // the drag really brought the box to the front.
        scene->addChild(engine::Node::create(), 3); // a sibling above the dragged node
        box = addBox({200, 200}, {100, 100}, nullptr, 2);
        drag = attach<TouchMoveComponent>(box);
        drag->setMoveType(MoveComponentType::MOVE_TO_TARGET);
        record(drag);
        // The end event carries the target index. -100 stands for no end event or one without
        // data, since -1 is itself a reported value.
        drag->addListners(ComponentTouchEnd,
                          [this](VeskComponent*, OperateListner* record) { dropped = record->data.valueOr(-100); });
    }

    engine::Node* box = nullptr;
    TouchMoveComponent* drag = nullptr;
    int dropped = -100;
};

} // namespace

TEST_F(TouchMoveComponentTest, ATapOnANodeRestingOnATargetReportsThatTarget)
{
    // The check point is the box's centre, (200, 200).
    struct Case {
        Rect target;
        int index;
    };
    // The second target has its lower left corner exactly on the check point and is hit; the third
    // has its upper right corner there, at (200, 200), and is missed.
    for (const Case& c :
         {Case{{150, 150, 100, 100}, 0}, Case{{200, 200, 100, 100}, 0}, Case{{100, 100, 100, 100}, -1}}) {
        events.clear();
        dropped = -100;
        drag->setTarget(VeskRect::create(c.target));
        touchBy({200, 200}, {});
        EXPECT_EQ(drag->getTargetIndex({200, 200}), c.index);
        // A miss before any movement has no start to return to: nothing happens at all.
        EXPECT_EQ(dropped, c.index >= 0 ? c.index : -100) << c.target.origin.x;
    }
}

TEST_F(TouchMoveComponentTest, OfOverlappingTargetsTheFirstInTheListWins)
{
    // The box is dropped at (400, 400). Target 0 misses it, and both the rectangle at index 1 and
    // the circle at index 2 contain it, so the lower index is reported.
    drag->setTargets({VeskRect::create({500, 500, 50, 50}), VeskRect::create({380, 380, 100, 100}),
                      VeskCircle::create({400, 400}, 30)});
    touchBy({200, 200}, {{100, 100}, {100, 100}});
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(box->getPosition(), Vec2(400, 400));
    // After a hit the node stays raised.
    EXPECT_EQ(box->getLocalZOrder(), TouchMoveComponent::kDraggedZOrder);
    EXPECT_EQ(scene->getSortedChildren().back(), box);
}

TEST_F(TouchMoveComponentTest, AMissSpringsBackInAFifthOfASecondThenCancels)
{
    drag->setTarget(VeskRect::create({500, 500, 50, 50}));
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Moved, {250, 200});
    // The node is raised by the first movement, not by the touch going down.
    EXPECT_EQ(box->getLocalZOrder(), 500);
    touch(TouchPhase::Moved, {300, 210});
    touch(TouchPhase::Ended, {300, 210});
    EXPECT_EQ(drag->getOrnagnalPos(), Vec2(200, 200));
    EXPECT_EQ(drag->getOldZorder(), 2);

    // The elastic return overshoots the start on its way.
    bool overshot = false;
    // The return takes 0.2 s. After these eleven frames it is still running, so no cancel may have
    // been sent yet; the two frames that follow complete it.
    for (int frame = 0; frame < 11; ++frame) {
        step(kFrame);
        overshot = overshot || box->getPositionX() < 200.0f;
    }
    EXPECT_TRUE(overshot);
    EXPECT_EQ(std::count(events.begin(), events.end(), ComponentTouchCancle), 0);
    step(2 * kFrame);
    EXPECT_EQ(box->getPosition(), Vec2(200, 200));
    EXPECT_EQ(box->getLocalZOrder(), 2);
    EXPECT_EQ(events.back(), ComponentTouchCancle);
    // A missed drop sends only the cancel, so a listener waiting for the end event alone will not
    // hear of it.
    EXPECT_EQ(std::count(events.begin(), events.end(), ComponentTouchEnd), 0);
}

TEST_F(TouchMoveComponentTest, GrabbingAgainDuringTheSpringBackStillEndsAtTheStart)
{
    // This drop misses and starts the spring back. The box is then caught halfway, 0.1 s into the
    // 0.2 s return.
    touchBy({200, 200}, {{100, 0}});
    step(0.1f);
    const Vec2 grab = box->getPosition();
    touch(TouchPhase::Began, grab);
    touch(TouchPhase::Moved, grab + Vec2{0, 50});
    // The return completes at 0.2 s in spite of the new drag and sets the start position exactly,
    // discarding the 50 points moved meanwhile. The cancel that arrives belongs to the first drag.
    step(0.12f);
    EXPECT_EQ(box->getPosition(), Vec2(200, 200));
    EXPECT_EQ(events.back(), ComponentTouchCancle);
    // The drag goes on from there, raised again.
    touch(TouchPhase::Moved, grab + Vec2{0, 60});
    // Each movement adds only its own difference: the finger went from 50 to 60 above the grab
    // point, so the box moves 10 up from its start and not 60.
    EXPECT_EQ(box->getPosition(), Vec2(200, 210));
    EXPECT_EQ(box->getLocalZOrder(), 500);
    touch(TouchPhase::Ended, grab + Vec2{0, 60});
}

TEST_F(TouchMoveComponentTest, MovementsFollowTheParentsSpace)
{
    engine::Node* parent = engine::Node::create();
    parent->setScale(2.0f);
    scene->addChild(parent);
    engine::Node* small = addBox({50, 50}, {20, 20}, parent); // world (80 .. 120)
    auto* smallDrag = attach<TouchMoveComponent>(small);
    Vec2 reported;
    smallDrag->addListners(ComponentTouchMove, [&reported](VeskComponent*, OperateListner* record) {
        reported = record->data.valueOr(Vec2{});
    });
    touchBy({100, 100}, {{20, 10}});
    // The parent's scale halves the world movement, so (20, 10) moves the node by (10, 5), from
    // (50, 50) to (60, 55).
    EXPECT_EQ(small->getPosition(), Vec2(60, 55));
    // The data of a move event depends on the component: here it is the unscaled movement, whereas
    // `TouchNodeComponent` sends the finger's location and `TouchLineComonent` a projected
    // movement in the parent's space.
    EXPECT_EQ(reported, Vec2(20, 10)); // the touch's own movement
}

TEST_F(TouchMoveComponentTest, ReleasesByMoveType)
{
    drag->setTarget(VeskRect::create({400, 150, 100, 100}));
    struct Case {
        MoveComponentType type;
        Vec2 to;
        std::vector<std::string> tail;
        int data;
    };
    // The types without end data first: a record keeps the data of its latest event that had some.
    const std::vector<Case> cases = {
        {MoveComponentType::MOVE_FREE, {300, 200}, {ComponentTouchMove, ComponentTouchEnd}, -100},
        // Jumps under the finger only inside the target, reports every move.
        {MoveComponentType::MOVE_IN_LIMIT,
         {450, 200},
         {ComponentTouchMove, ComponentTouchMoveALL, ComponentTouchEnd},
         -100},
        {MoveComponentType::MOVE_IN_LIMIT, {300, 200}, {ComponentTouchMoveALL, ComponentTouchEnd}, -100},
        {MoveComponentType::MOVE_IN_RECT, {450, 200}, {ComponentTouchMoveInRect, ComponentTouchEnd}, 0},
        {MoveComponentType::MOVE_IN_RECT, {300, 200}, {ComponentTouchMoveInRect, ComponentTouchEnd}, -1},
    };
    for (const Case& c : cases) {
        // One box and one component serve all the cases, so the position, the events and the
        // marker value are reset before each.
        box->setPosition(200, 200);
        events.clear();
        dropped = -100;
        drag->setMoveType(c.type);
        touch(TouchPhase::Began, {200, 200});
        touch(TouchPhase::Moved, c.to);
        touch(TouchPhase::Ended, c.to);
        std::vector<std::string> expected{ComponentTouchBegan};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(events, expected) << int(c.type) << " to " << c.to.x;
        // `MOVE_IN_RECT` sends an end event on a miss too, with index -1, where `MOVE_TO_TARGET`
        // would spring back and cancel.
        EXPECT_EQ(dropped, c.data) << int(c.type) << " to " << c.to.x;
    }
}

TEST_F(TouchMoveComponentTest, ALimitedDragWithACheckOutlineStaysWhereTheWholeOutlineFits)
{
    drag->setMoveType(MoveComponentType::MOVE_IN_LIMIT);
    drag->setTarget(VeskRect::create({100, 100, 300, 300}));
    // A 40 x 40 square around the box's centre.
    drag->setCheckPolygon(
        VeskPolygon::create(PolygonHelp::convertoNodePoints(box, {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}})));
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Moved, {370, 200}); // the outline would reach 390: inside
    EXPECT_EQ(box->getPosition(), Vec2(370, 200));
    touch(TouchPhase::Moved, {390, 200}); // would reach 410: outside, the box stays
    EXPECT_EQ(box->getPosition(), Vec2(370, 200));
    touch(TouchPhase::Ended, {390, 200});
}

TEST_F(TouchMoveComponentTest, ASystemCancelOfAFreeDragRestoresTheZOrder)
{
    drag->setMoveType(MoveComponentType::MOVE_FREE);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Moved, {220, 200});
    touch(TouchPhase::Cancelled, {220, 200});
    // The old z order is back at once, without a frame being run, because a free drag has no
    // return movement to wait for.
    EXPECT_EQ(box->getLocalZOrder(), 2);
    EXPECT_EQ(events.back(), ComponentTouchCancle);
}

TEST(PolygonHelp, PointsOnARectanglesRightAndTopEdgesAreOutside)
{
    engine::RefPtr<VeskRect> rect = VeskRect::create({10, 20, 100, 50});
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The rectangle spans x from 10 to 110 and y from 20 to 70. Left and bottom edges are inside,
    // right and top ones outside, so a point on the border between two adjoining rectangles
    // belongs to just one of them.
    for (const Case& c :
         {Case{{10, 20}, true}, Case{{10, 69.9f}, true}, Case{{109.9f, 20}, true}, Case{{60, 45}, true},
          Case{{110, 45}, false}, Case{{60, 70}, false}, Case{{9.9f, 45}, false}, Case{{60, 19.9f}, false}})
        EXPECT_EQ(rect->containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_EQ(rect->getMidPos(), Vec2(60, 45));
}

TEST(PolygonHelp, APolygonIsInsideOnlyWhenEveryVertexIs)
{
    const std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_TRUE(PolygonHelp::isPolygonInPolygon({{10, 10}, {90, 10}, {50, 90}}, square));
    EXPECT_FALSE(PolygonHelp::isPolygonInPolygon({{10, 10}, {90, 10}, {50, 120}}, square));
    // An outline without vertices has none that could lie outside, so it fits anywhere, while an
    // empty outer polygon contains no point.
    EXPECT_TRUE(PolygonHelp::isPolygonInPolygon({}, square));
    EXPECT_FALSE(PolygonHelp::isPointInPolygon({50, 50}, {}));
}

TEST(PolygonHelp, HitAreaKinds)
{
    // An empty `VeskPolygon` accepts every point, the opposite of what `isPointInPolygon` answers
    // for an empty list.
    engine::RefPtr<VeskPolygon> everywhere = VeskPolygon::create({});
    engine::RefPtr<VeskPolygon> triangle = VeskPolygon::create({{0, 0}, {100, 0}, {0, 100}});
    engine::RefPtr<VeskCircle> circle = VeskCircle::create({0, 0}, 10);
    engine::RefPtr<VeskEllipse> ellipse = VeskEllipse::create({0, 0}, 20, 10);
    EXPECT_TRUE(everywhere->containsPoint({-1e6f, 1e6f}));
    EXPECT_TRUE(triangle->containsPoint({20, 20}));
    EXPECT_FALSE(triangle->containsPoint({60, 60}));
    // The point (6, 8) is exactly 10 from the centre, so the rim counts as inside; (8, 8) is about
    // 11.3 away.
    EXPECT_TRUE(circle->containsPoint({6, 8}));
    EXPECT_FALSE(circle->containsPoint({8, 8}));
    // The distance is measured to the rim: 50 to the centre less the radius of 10.
    EXPECT_FLOAT_EQ(circle->distanceToPoint({30, 40}), 40.0f);
    EXPECT_TRUE(ellipse->containsPoint({20, 0}));
    EXPECT_TRUE(ellipse->containsPoint({0, 10}));
    // Here (15/20)² + (8/10)² is about 1.20, above the limit of 1, although each coordinate alone
    // is within its radius.
    EXPECT_FALSE(ellipse->containsPoint({15, 8}));
}

TEST(PolygonHelp, ConvertsOutlinesAroundANodesCentreToWorldPoints)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 100);
    const std::vector<Vec2> nodePoints = PolygonHelp::convertoNodePoints(node.get(), {{0, 0}, {-20, -10}});
    // The centre of the 40 x 20 node is (20, 10) in its own space, and each offset is added to
    // that.
    EXPECT_EQ(nodePoints, (std::vector<Vec2>{{20, 10}, {0, 0}}));
    EXPECT_EQ(PolygonHelp::convertoWordPoints(node.get(), nodePoints), (std::vector<Vec2>{{120, 110}, {100, 100}}));
    EXPECT_TRUE(PolygonHelp::convertoNodePoints(nullptr, {{1, 1}}).empty());
}
