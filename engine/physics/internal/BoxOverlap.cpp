// BoxOverlap: the separating axis test of two boxes and the collision algorithm that gives
// trigger pairs of boxes their overlap alone.
#include "engine/physics/internal/BoxOverlap.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <cfloat>
#include <cmath>

namespace engine {

namespace {

// Whether two boxes touch by the separating axes of Bullet's box-box test (the same sums in the
// same order, so that the same axes part them), and if so the deepest separation along a face
// axis, at most zero. Bullet's contact points decide near a face separation of zero.
bool boxesTouch(const btTransform& a, const btVector3& halfA, const btTransform& b,
                const btVector3& halfB, btScalar& faceSeparation) {
    const btMatrix3x3& ma = a.getBasis();
    const btMatrix3x3& mb = b.getBasis();
    const btVector3 p = b.getOrigin() - a.getOrigin();
    // Column k of a basis is the box's axis k in the world. The loops are unrolled so that
    // every index folds to a constant, as in Bullet's written-out test.
    btScalar pp[3], r[3][3], q[3][3];
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        pp[i] = ma[0][i] * p[0] + ma[1][i] * p[1] + ma[2][i] * p[2];
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ma[0][i] * mb[0][j] + ma[1][i] * mb[1][j] + ma[2][i] * mb[2][j];
            q[i][j] = std::fabs(r[i][j]);
        }
    }
    btScalar s = -FLT_MAX;
    // The faces of a, then of b: apart along any of them when the gap is positive.
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        const btScalar s2 = std::fabs(pp[i]) - (halfA[i] + halfB[0] * q[i][0] + halfB[1] * q[i][1] +
                                                halfB[2] * q[i][2]);
        if (s2 > 0) return false;
        if (s2 > s) s = s2;
    }
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
        const btScalar along = mb[0][j] * p[0] + mb[1][j] * p[1] + mb[2][j] * p[2];
        const btScalar s2 = std::fabs(along) - (halfA[0] * q[0][j] + halfA[1] * q[1][j] +
                                                halfA[2] * q[2][j] + halfB[j]);
        if (s2 > 0) return false;
        if (s2 > s) s = s2;
    }
    // The edge pairs, on axes a_i x b_j: Bullet pads the projections a little and allows a gap of
    // an epsilon, but its contact on an edge axis carries the gap, so any gap along an edge axis
    // of a real length is apart as well. Without one, the deepest edge axis can only be at or
    // inside the surface: its depth decides nothing, and Bullet's square root and division need
    // not be taken.
    for (auto& row : q) {
        for (btScalar& x : row)
            x += btScalar(1.0e-5f);
    }
    auto apartOnEdges = [&](int i, int j) {
        const int k = (i + 1) % 3, l = (i + 2) % 3;
        const int lowA = k < l ? k : l, highA = k < l ? l : k;
        const int m = j == 0 ? 1 : 0, n = j == 2 ? 1 : 2;
        const btScalar s2 = std::fabs(pp[l] * r[k][j] - pp[k] * r[l][j]) -
                            (halfA[lowA] * q[highA][j] + halfA[highA] * q[lowA][j] +
                             halfB[m] * q[i][n] + halfB[n] * q[i][m]);
        return s2 > 0 && (s2 > SIMD_EPSILON ||
                          std::sqrt(r[k][j] * r[k][j] + r[l][j] * r[l][j]) > SIMD_EPSILON);
    };
    if (apartOnEdges(0, 0) || apartOnEdges(0, 1) || apartOnEdges(0, 2) || apartOnEdges(1, 0) ||
        apartOnEdges(1, 1) || apartOnEdges(1, 2) || apartOnEdges(2, 0) || apartOnEdges(2, 1) ||
        apartOnEdges(2, 2))
        return false;
    faceSeparation = s;
    return true;
}

// Bullet clips the faces of boxes that just touch into contact points and drops those that
// rounding puts outside, at times all of them: within this of a face separation of zero the
// boxes touch only where Bullet's own test keeps a point at or inside the surface.
constexpr btScalar kBoundaryBand = 1.0e-3f;

struct DeepestPoint : btDiscreteCollisionDetectorInterface::Result {
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar distance) override {
        if (distance < deepest) deepest = distance;
    }
    btScalar deepest = BT_LARGE_FLOAT;
};

// Owns its manifold as Bullet's box-box algorithm does, so that pairs keep their manifolds in
// the dispatcher's order exactly as before. The point is made afresh at every step: Bullet kept
// its points from step to step, and a pair whose boxes had just parted could read as touching
// while the old points held.
class TriggerBoxAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                        const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1)
        : btActivatingCollisionAlgorithm(ci, w0, w1) {
        if (m_dispatcher->needsCollision(w0->getCollisionObject(), w1->getCollisionObject()))
            manifold_ =
                m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
    }
    ~TriggerBoxAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        if (!manifold_) return;
        result->setPersistentManifold(manifold_);
        const auto* box0 = static_cast<const btBoxShape*>(w0->getCollisionShape());
        const auto* box1 = static_cast<const btBoxShape*>(w1->getCollisionShape());
        manifold_->clearManifold();
        const btTransform& pose0 = w0->getWorldTransform();
        const btTransform& pose1 = w1->getWorldTransform();
        btScalar separation = 0;
        if (!boxesTouch(pose0, box0->getHalfExtentsWithMargin(), pose1,
                        box1->getHalfExtentsWithMargin(), separation))
            return;
        if (separation > -kBoundaryBand) {
            btDiscreteCollisionDetectorInterface::ClosestPointInput input;
            input.m_transformA = pose0;
            input.m_transformB = pose1;
            DeepestPoint deepest;
            btBoxBoxDetector(box0, box1).getClosestPoints(input, deepest, info.m_debugDraw);
            separation = deepest.deepest;
        }
        if (separation > 0) return;
        // A trigger reads no contact data: the point only carries the overlap.
        result->addContactPoint(btVector3(0, 1, 0), pose1.getOrigin(), separation);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

  private:
    btPersistentManifold* manifold_ = nullptr;
};

struct BoxPairCreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
        if (w0->getCollisionObject()->hasContactResponse() &&
            w1->getCollisionObject()->hasContactResponse())
            return solid.CreateCollisionAlgorithm(ci, w0, w1);
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
        return new (memory) TriggerBoxAlgorithm(ci, w0, w1);
    }
    btBoxBoxCollisionAlgorithm::CreateFunc solid;
};

}  // namespace

void useBoxOverlapForTriggers(btCollisionDispatcher& dispatcher) {
    static_assert(sizeof(TriggerBoxAlgorithm) <= sizeof(btBoxBoxCollisionAlgorithm));
    static BoxPairCreateFunc create;
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &create);
}

}  // namespace engine
