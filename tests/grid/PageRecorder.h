#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTransform>

#include <string>
#include <vector>

// A printer for tests: a paint device that says it is a printer, with a page
// of the given size in pixels at 600 dots per inch, which keeps the texts
// drawn on it (with where they land on the page) page by page.
class PageRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF at;  // on the page, in printer pixels
    };

    explicit PageRecorder(QSize page) : m_page(page), m_engine(this) { pages.emplace_back(); }

    int devType() const override { return QInternal::Printer; }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    void NewPage() { pages.emplace_back(); }

    // The texts of one page, in drawing order.
    std::vector<QString> Texts(std::size_t page) const {
        std::vector<QString> out;
        for (const Text& t : pages.at(page)) {
            out.push_back(t.text);
        }
        return out;
    }
    // Where a text first lands on a page; (-1, -1) when it is not there.
    QPointF Where(std::size_t page, const QString& text) const {
        for (const Text& t : pages.at(page)) {
            if (t.text == text) {
                return t.at;
            }
        }
        return {-1, -1};
    }

    std::vector<std::vector<Text>> pages;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return m_page.width();
            case PdmHeight:
                return m_page.height();
            case PdmWidthMM:
                return m_page.width() * 254 / 6000;
            case PdmHeightMM:
                return m_page.height() * 254 / 6000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 600;
            case PdmNumColors:
                return 256;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PageRecorder* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform) {
                m_transform = state.transform();
            }
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            m_device->pages.back().push_back({item.text(), m_transform.map(p)});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        Type type() const override { return User; }

    private:
        PageRecorder* m_device;
        QTransform m_transform;
    };

    QSize m_page;
    mutable Engine m_engine;
};
