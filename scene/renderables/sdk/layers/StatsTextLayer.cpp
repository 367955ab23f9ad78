// The texts of the statistics layers that the factory makes: text layers.
#include <float.h>

#include "StatsText.h"
#include "zscenerenderables/TextLayer.h"

namespace ZScene {

namespace {

// Adapts a TextLayer to the StatsText interface, forwarding each call to the layer it holds, and
// supplies the maker that creates such texts.
class TextLayerText final : public StatsText {
public:
    explicit TextLayerText(ZUtils::Ptr<TextLayer> text) : mText(std::move(text)) {}

    Layer* layer() override { return mText.get(); }
    void setStyle(const StatsTextStyle& style) override
    {
        mText->setFont(style.font);
        mText->setPointSize(style.pointSize);
        mText->setLineSpacing(style.lineSpacing);
        mText->setMargin(style.margin);
        mText->setColor(style.color);
        mText->setPhase(style.phase, style.sortKey);
    }
    // The largest finite float as the wrapping width: no line gets that wide, so none is broken.
    void setUnwrapped() override { mText->setWrapping(FLT_MAX); }
    void setText(const char* text) override { mText->setText(text); }
    ZMath::Vec2<float> textExtent() override
    {
        // Zeroed first because the result of getTextExtent() is not examined; the zeros stand if
        // the call writes nothing.
        ZMath::Vec2<float> extent(0.0f, 0.0f);
        mText->getTextExtent(extent);
        return extent;
    }

private:
    ZUtils::Ptr<TextLayer> mText;
};

} // namespace

std::unique_ptr<StatsText> makeTextLayerText()
{
    ZUtils::Ptr<TextLayer> text;
    // Turning away a null layer here lets TextLayerText use mText without checks.
    if (ZUtils::failed(text.create(CTextLayer::kCLSID)) || !text)
        return nullptr;
    return std::make_unique<TextLayerText>(std::move(text));
}

} // namespace ZScene
