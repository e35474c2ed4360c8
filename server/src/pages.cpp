/*
 * Builds whole HTML pages as strings, from the arguments alone: the current time and the entries
 * come from the caller. Each page starts with head(), which opens the document and its body and
 * puts the stylesheet inline, so the page function itself must close both. Titles, user names and
 * picture ids pass through htmlEscape on their way into the markup.
 */
#include "pages.h"

#include "text.h"

namespace gallery {

namespace {

// The raw string ends only at its CSS delimiter, so the quotes and parentheses of the rules need
// no escaping. The .state.over rule names two classes and so outranks .state, turning the green
// badge grey.
const char* kStyle = R"CSS(
  body { margin: 0; font-family: "Noto Sans CJK JP", "Hiragino Maru Gothic ProN", sans-serif;
         background: #fff4f8; color: #5a3a48; }
  .card { max-width: 560px; margin: 16px auto; background: #fff; border-radius: 24px;
          box-shadow: 0 4px 0 #f5c6d6; padding: 20px 24px; text-align: center; }
  h1 { font-size: 30px; color: #e8618c; margin: 8px 0 4px; }
  h2 { font-size: 20px; color: #c0577d; margin: 18px 0 8px; }
  .sweet { display: inline-block; background: #ffe08a; color: #7a4b00; border-radius: 999px;
           padding: 6px 16px; font-size: 18px; font-weight: bold; }
  .dates { font-size: 18px; margin: 12px 0; }
  .state { font-size: 16px; color: #fff; background: #7cc6a6; border-radius: 12px; padding: 4px 12px; }
  .state.over { background: #b9a3ae; }
  .thumbs { display: flex; flex-wrap: wrap; justify-content: center; gap: 10px; }
  .thumbs figure { margin: 0; width: 120px; }
  .thumbs img { width: 120px; height: 150px; object-fit: cover; border-radius: 14px; border: 3px solid #ffd1e0;
                background: #fff; }
  .thumbs figcaption { font-size: 13px; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
  .empty { font-size: 16px; color: #a07a8a; }
  .dots { color: #f7a8c2; letter-spacing: 6px; }
)CSS";

std::string head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=600, initial-scale=1\">"
         "<title>" + htmlEscape(title) + "</title><style>" + kStyle + "</style></head><body>\n";
}

// "2024-03-05 18:00:00" -> "3/5"
std::string monthDay(const std::string& t) {
  // Anything shorter than a full date is shown as it is, escaped. Otherwise the month is read at
  // offset 5 and the day at offset 8, and going through int drops the leading zeros: "03" and "05"
  // give 3/5.
  if (t.size() < 10) return htmlEscape(t);
  int m = std::stoi(t.substr(5, 2)), d = std::stoi(t.substr(8, 2));
  return std::to_string(m) + "/" + std::to_string(d);
}

}  // namespace

std::string contestPage(const Contest& c, const std::vector<Entry>& recent, const std::string& now) {
  // Times are compared as text, which matches their order in time as long as all three share the
  // zero-padded "YYYY-MM-DD HH:MM:SS" form. The start is included and the end is not: with an end
  // of 18:00:00, the contest is over at 18:00:00 exactly.
  bool running = !c.closed && c.start <= now && now < c.end;
  std::string h = head(c.title);
  h += "<div class=\"card\"><div class=\"dots\">&#9679; &#9679; &#9679;</div>";
  h += "<h1>" + htmlEscape(c.title) + "</h1>";
  h += "<div class=\"sweet\">" + std::string(sweetNameJa(c.table)) + " / " + std::string(sweetNameEn(c.table)) +
       "</div>";
  h += "<p class=\"dates\">" + monthDay(c.start) + " &#12316; " + monthDay(c.end) + "</p>";
  // The class attribute is left open here and each branch finishes it, giving class "state" or
  // "state over" before the label.
  h += std::string("<span class=\"state") + (running ? "\">ぼしゅうちゅう！ Open now!" : " over\">おわりました Finished") +
       "</span>";
  h += "<h2>あたらしい さくひん / New entries</h2><div class=\"thumbs\">";
  if (recent.empty()) h += "<p class=\"empty\">まだ ないよ。いちばんのりしてね！</p>";
  // Entries appear in the order given, and no limit is applied here, so the caller decides both.
  for (auto& e : recent) {
    // The address holds the bare id, without the two-character folder that MediaStore uses on
    // disk.
    h += "<figure><img src=\"/media/" + htmlEscape(e.thumbId) + ".png\" alt=\"\">";
    h += "<figcaption>" + htmlEscape(e.userName) + "</figcaption></figure>";
  }
  h += "</div><p>1日 1かい おうぼできるよ。 One entry a day.</p></div></body></html>\n";
  return h;
}

std::string prizePage() {
  return head("Fetelune gallery") +
         "<div class=\"card\"><h1>Fetelune</h1><p class=\"sweet\">おかしの ギャラリー</p>"
         "<p>コンテストで えらばれた さくひんには かんむりが つくよ！</p>"
         "<p>Pictures chosen in a contest get a crown in the gallery.</p></div></body></html>\n";
}

std::string indexPage() {
  return head("Fetelune gallery server") +
         "<div class=\"card\"><h1>Fetelune</h1><p>gallery server</p></div></body></html>\n";
}

// This is the body alone; the 404 status has to be set by the code that sends it.
std::string notFoundPage() {
  return head("Not found") +
         "<div class=\"card\"><h1>あれれ？</h1><p>ページが みつからないよ。 Page not found.</p></div></body></html>\n";
}

}  // namespace gallery
