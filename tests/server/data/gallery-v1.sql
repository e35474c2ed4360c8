-- A gallery database as the server made it before entry ids were AUTOINCREMENT (sqlite3 .dump).
-- Entries 1 to 3 are left; entry 4, a contest's winner, and entry 5 were removed. Entry 2 has a
-- good and a report from 127.0.0.1.
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE users (
  common_id TEXT PRIMARY KEY,
  user_name TEXT NOT NULL DEFAULT '',
  created BIGINT NOT NULL
);
INSERT INTO users VALUES('937f4b2996f1e292ee4d1f1890e85156','はなこ',1798142475);
CREATE TABLE user_links (
  table_name TEXT NOT NULL,
  user_id TEXT NOT NULL,
  common_id TEXT NOT NULL REFERENCES users(common_id),
  PRIMARY KEY (table_name, user_id)
);
CREATE TABLE contests (
  id INTEGER PRIMARY KEY,
  table_name TEXT NOT NULL,
  title TEXT NOT NULL,
  start_time TEXT NOT NULL,
  end_time TEXT NOT NULL,
  closed INTEGER NOT NULL DEFAULT 0
);
INSERT INTO contests VALUES(1,'alvetta','Spring','2020-01-01 00:00:00','2021-01-01 00:00:00',1);
CREATE TABLE entries (
  id INTEGER PRIMARY KEY,
  table_name TEXT NOT NULL,
  media_id TEXT NOT NULL UNIQUE,
  thumb_id TEXT NOT NULL UNIQUE,
  user_id TEXT NOT NULL,
  common_id TEXT NOT NULL,
  uploader TEXT NOT NULL,
  contest_id BIGINT,
  contest_key TEXT UNIQUE,
  good BIGINT NOT NULL DEFAULT 0,
  status TEXT NOT NULL,
  created BIGINT NOT NULL,
  day TEXT NOT NULL
);
INSERT INTO entries VALUES(1,'alvetta','c143c5ae98b8d4bc68d557f3c87350b5','d707992e1a517700102f5fd207785917','uid-1','937f4b2996f1e292ee4d1f1890e85156','c:937f4b2996f1e292ee4d1f1890e85156',NULL,NULL,0,'visible',1798142475,'2026-12-24');
INSERT INTO entries VALUES(2,'alvetta','c6541b50ea6dcad0a96503c068ff61dc','197b4d1b3d4629e45496fd5014342769','uid-2','','u:uid-2',NULL,NULL,1,'visible',1798142475,'2026-12-24');
INSERT INTO entries VALUES(3,'alvetta','4bc0e9f6665d530760efa932f4fb8b83','792a8c814f4e152819f566c8a00e727b','uid-3','','u:uid-3',NULL,NULL,0,'visible',1798142475,'2026-12-24');
CREATE TABLE goods (
  entry_id BIGINT NOT NULL REFERENCES entries(id) ON DELETE CASCADE,
  voter TEXT NOT NULL,
  PRIMARY KEY (entry_id, voter)
);
INSERT INTO goods VALUES(2,'a:127.0.0.1');
CREATE TABLE reports (
  entry_id BIGINT NOT NULL REFERENCES entries(id) ON DELETE CASCADE,
  reporter TEXT NOT NULL,
  created BIGINT NOT NULL,
  PRIMARY KEY (entry_id, reporter)
);
INSERT INTO reports VALUES(2,'a:127.0.0.1',1798142475);
CREATE TABLE awards (
  contest_id BIGINT NOT NULL,
  entry_id BIGINT NOT NULL,
  table_name TEXT NOT NULL,
  uploader TEXT NOT NULL,
  rank INTEGER NOT NULL,
  PRIMARY KEY (contest_id, entry_id)
);
INSERT INTO awards VALUES(1,4,'alvetta','u:uid-4',1);
CREATE TABLE settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
INSERT INTO settings VALUES('schema_version','1');
CREATE INDEX entries_new ON entries (table_name, status, id);
CREATE INDEX entries_pop ON entries (table_name, status, good, id);
CREATE INDEX entries_common ON entries (table_name, common_id, id);
CREATE INDEX entries_user ON entries (table_name, user_id, id);
CREATE INDEX entries_contest ON entries (contest_id, status, id);
CREATE INDEX awards_uploader ON awards (table_name, uploader);
CREATE INDEX awards_table ON awards (table_name, contest_id, rank);
COMMIT;
