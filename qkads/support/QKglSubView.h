// The catalogue as a view of its own, under a band of artwork, for an application that has no renderer to
// host it.
#pragma once

#include "qkads/support/ViewContext.h"

namespace qkads {

/// Quirk: the view's y runs upwards, so the strip shows upside down and its panel is cut off.
class QKglSubView {
public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 142;

    /// Null when there can be no context.
    static std::unique_ptr<QKglSubView> initWithFrame(CGRect frame) {
        return initWithContext(makeScreenContext(frame));
    }
    static std::unique_ptr<QKglSubView> initWithContext(std::shared_ptr<ViewContext> context);

    const std::shared_ptr<ViewContext>& context() const { return _context; }
    void setContext(std::shared_ptr<ViewContext> context) { _context = std::move(context); }

    /// Makes the framebuffer anew. Nothing is drawn before the first call.
    void layoutSubviews();

    /// The view schedules no frames: its owner calls this for each.
    void drawFrame();

    /// In the view's own coordinates, from its top left.
    void touchesBegan(CGPoint point);
    void touchesMoved(CGPoint point);
    void touchesEnded();
    void touchesCanceled();

private:
    void bindFramebuffer() const;

    std::shared_ptr<ViewContext> _context;
    unsigned viewRenderbuffer = 0;
    unsigned viewFramebuffer = 0;

    static inline unsigned texBg = 0;
    static inline bool inited = false;  ///< a view has started the overlay
};

}  // namespace qkads
