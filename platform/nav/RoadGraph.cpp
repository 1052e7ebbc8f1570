/*
 * Stores roads as adjacency lists indexed by node number and searches them with A*. FindRoute
 * snaps both end points to their nearest nodes, runs FindPath between them and turns the node path
 * into positions. Nodes are only ever appended, so an index stays valid for the life of the graph.
 */
#include "platform/nav/RoadGraph.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace engine {

int RoadGraph::AddNode(const Vector3& p) {
    nodes_.push_back({p, {}, {}});
    return nodeCount() - 1;
}

void RoadGraph::AddEdge(int a, int b, bool twoWay) {
    if (a < 0 || b < 0 || a >= nodeCount() || b >= nodeCount() || a == b) return;
    auto link = [&](int x, int y) {
        auto& out = nodes_[x].out;
        // A repeated lane is dropped, so adding the same road twice changes nothing.
        if (std::find(out.begin(), out.end(), y) != out.end()) return;
        out.push_back(y);
        // Neighbours are recorded on both ends without duplicates, so a two-way road counts once
        // towards degree, and a one-way road counts at both of its ends.
        auto addNeighbour = [](std::vector<int>& list, int n) {
            if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
        };
        addNeighbour(nodes_[x].neighbours, y);
        addNeighbour(nodes_[y].neighbours, x);
    };
    link(a, b);
    if (twoWay) link(b, a);
}

int RoadGraph::degree(int node) const {
    if (node < 0 || node >= nodeCount()) return 0;
    return static_cast<int>(nodes_[node].neighbours.size());
}

// Checks every node, comparing squared distances. On a tie the lowest index wins.
int RoadGraph::NearestNode(const Vector3& p) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::infinity();
    for (int i = 0; i < nodeCount(); ++i) {
        float d = (nodes_[i].position - p).SqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

std::vector<int> RoadGraph::FindPath(int from, int to) const {
    if (from < 0 || to < 0 || from >= nodeCount() || to >= nodeCount()) return {};
    if (from == to) return {from};
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> g(nodes_.size(), inf);
    std::vector<int> came(nodes_.size(), -1);
    std::vector<char> closed(nodes_.size(), 0);
    using Item = std::pair<float, int>;  // f score, node
    // std::greater turns the queue into a min-heap, so the lowest estimated total comes out first.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    const Vector3 goal = nodes_[to].position;
    g[from] = 0;
    open.push({Vector3::Distance(nodes_[from].position, goal), from});
    while (!open.empty()) {
        auto [f, n] = open.top();
        open.pop();
        // Improved nodes are pushed again rather than updated in place. A node queued at 12 and
        // later at 10 is expanded at 10, and the entry at 12 is skipped here.
        if (closed[n]) continue;
        if (n == to) break;
        closed[n] = 1;
        for (int m : nodes_[n].out) {
            float cost = g[n] + Vector3::Distance(nodes_[n].position, nodes_[m].position);
            if (cost < g[m]) {
                g[m] = cost;
                came[m] = n;
                // Straight-line distance never overestimates a road, so the first path to the goal is
                // shortest.
                open.push({cost + Vector3::Distance(nodes_[m].position, goal), m});
            }
        }
    }
    // The start also has no predecessor, but from == to was answered earlier, so -1 here means the
    // goal was not reached.
    if (came[to] < 0) return {};
    std::vector<int> path;
    // Follows predecessors back from the goal until the start's -1, which gives the path in
    // reverse.
    for (int n = to; n != -1; n = came[n]) path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
}

// When both points snap to the same node, the route is still three points: start, node, end.
std::vector<Vector3> RoadGraph::FindRoute(const Vector3& from, const Vector3& to) const {
    const int a = NearestNode(from), b = NearestNode(to);
    if (a < 0 || b < 0) return {};
    std::vector<int> nodes = FindPath(a, b);
    if (nodes.empty()) return {};
    std::vector<Vector3> route;
    route.push_back(from);
    for (int n : nodes) route.push_back(nodes_[n].position);
    route.push_back(to);
    return route;
}

// Paths of fewer than two nodes have length 0. Indices are not checked, so they must come from
// this graph.
float RoadGraph::PathLength(const std::vector<int>& path) const {
    float len = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        len += Vector3::Distance(nodes_[path[i - 1]].position, nodes_[path[i]].position);
    return len;
}

}  // namespace engine
