/*
 * Parses the text of a server answer and checks it against the proc of its request, stopping at
 * the first mismatch. The outcome is carried by problem: while it is empty, the answer is well
 * formed and body holds the parsed map.
 */
#include "service/HandlerAnswer.h"

#include "runtime/value_json.h"

HandlerAnswer HandlerAnswer::read(const Network::Data& data) {
  HandlerAnswer a;
  a.proc = data.fields.at("proc").asString();
  auto parsed = rt::fromJson(data.text);
  if (!parsed) {
    a.problem = "not JSON: " + parsed.error();
  } else if (!parsed.value().isMap()) {
    a.problem = "not a JSON object";
  } else if (!parsed.value().at("proc").isString()) {
    a.problem = "no proc in the answer";
  } else if (parsed.value().at("proc").asString() != a.proc) {
    a.problem = "answer for proc " + parsed.value().at("proc").asString();
  }
  if (parsed) a.body = std::move(parsed).value();
  // A map that failed the proc checks is dropped too, so its contents cannot be applied by
  // mistake.
  if (!a.wellFormed()) a.body = rt::Value::undefined();
  return a;
}

bool HandlerAnswer::succeeded() const { return wellFormed() && body.at("result").toBool(); }

std::string HandlerAnswer::failureText() const {
  if (!wellFormed()) return problem;
  return textOf(body.at("text"));
}

std::string textOf(const rt::Value& v) {
  if (v.isString() || v.isNumber()) return v.toString();
  return {};
}
