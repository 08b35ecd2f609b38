// What a name and filter chosen in the picture chooser make: the format, the
// size and the name written.

#include "graph/graph_picture.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphPicture, TheNameTypedDecidesTheFormatAndTheFilterTheRest)
{
    const struct {
        const char* chosen;
        int filter;
        const char* written;
        PictureFormat format;
        int scale;
    } cases[] = {
        {"/d/graph", kPngFilter, "/d/graph.png", PictureFormat::Png, 1},
        {"/d/graph", kSvgFilter, "/d/graph.svg", PictureFormat::Svg, 1},
        {"/d/graph", kDoublePngFilter, "/d/graph.png", PictureFormat::Png, 2},
        {"/d/graph.png", kDoublePngFilter, "/d/graph.png", PictureFormat::Png, 2},
        // A typed extension wins over the filter.
        {"/d/graph.SVG", kPngFilter, "/d/graph.SVG", PictureFormat::Svg, 1},
        {"/d/graph.svg", kDoublePngFilter, "/d/graph.svg", PictureFormat::Svg, 1},
        {"/d/graph.Png", kSvgFilter, "/d/graph.Png", PictureFormat::Png, 1},
        // Another extension stays, in the filter's format.
        {"/d/graph.v2", kSvgFilter, "/d/graph.v2", PictureFormat::Svg, 1},
        {"/d.x/graph", kPngFilter, "/d.x/graph.png", PictureFormat::Png, 1},
        // A filter the chooser does not have counts as the first.
        {"/d/graph", 7, "/d/graph.png", PictureFormat::Png, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " filter " + std::to_string(c.filter));
        const PictureTarget target = PictureTargetOf(c.chosen, c.filter);
        EXPECT_EQ(target.Path, c.written);
        EXPECT_EQ(target.Format, c.format);
        EXPECT_EQ(target.Scale, c.scale);
    }
}

}  // namespace
