#pragma once

#include <vector>

#include "platform/engine/Vector3.h"

namespace engine {

// The road network as a graph: nodes at junctions and bends, directed edges along lanes (a two-way road is
// an edge each way). Paths are found with A* on edge length.
class RoadGraph {
  public:
    // Adds a node and returns its index.
    int AddNode(const Vector3& position);
    // Adds a lane from a to b, and back again when twoWay. Unknown nodes and self-loops are ignored.
    void AddEdge(int a, int b, bool twoWay = true);

    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    const Vector3& position(int node) const { return nodes_[node].position; }
    // Nodes reachable from a node in one lane.
    const std::vector<int>& next(int node) const { return nodes_[node].out; }
    // Lanes into and out of a node together (more than two makes it a junction).
    int degree(int node) const;
    // The node closest to a point, or -1 for an empty graph.
    int NearestNode(const Vector3& p) const;

    // The shortest node path from one node to another (both included), empty when unreachable.
    std::vector<int> FindPath(int from, int to) const;
    // A route from a point to a point over the roads: the start point, the nodes, the end point. Empty when
    // no road joins them.
    std::vector<Vector3> FindRoute(const Vector3& from, const Vector3& to) const;
    // Length of a node path.
    float PathLength(const std::vector<int>& path) const;

  private:
    struct Node {
        Vector3 position;
        std::vector<int> out;
        std::vector<int> neighbours;  // nodes joined by a lane either way
    };
    std::vector<Node> nodes_;
};

}  // namespace engine
