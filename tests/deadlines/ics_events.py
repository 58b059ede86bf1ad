#!/usr/bin/python3
"""Reads an iCalendar file with python3-icalendar and prints what a calendar program sees in it,
as JSON: the calendar's names and each event with its times, in the file's own time zone and in
the system's Europe/Rome, and the moment its alarm fires."""
import datetime
import json
import sys

import pytz
from icalendar import Calendar

ROME = pytz.timezone("Europe/Rome")


def wall_time(value, zones):
    """A DATE-TIME with its zone, as ISO text from the file's VTIMEZONE and from the system."""
    tzid = value.tzinfo.zone if hasattr(value.tzinfo, "zone") else str(value.tzinfo)
    naive = value.replace(tzinfo=None)
    own = zones[tzid].localize(naive) if tzid in zones else None
    return {
        "tzid": tzid,
        "text": naive.isoformat(),
        "file": own.isoformat() if own else None,
        "rome": ROME.localize(naive).isoformat(),
    }


def main():
    with open(sys.argv[1], "rb") as f:
        cal = Calendar.from_ical(f.read())
    zones = {str(tz["TZID"]): tz.to_tz() for tz in cal.walk("VTIMEZONE")}
    result = {
        "version": str(cal.get("VERSION")),
        "prodid": str(cal.get("PRODID")),
        "calscale": str(cal.get("CALSCALE")),
        "method": str(cal.get("METHOD")) if "METHOD" in cal else None,
        "name": str(cal.get("NAME")),
        "calname": str(cal.get("X-WR-CALNAME")),
        "zones": sorted(zones),
        "events": [],
    }
    for event in cal.walk("VEVENT"):
        start = event.decoded("DTSTART")
        item = {
            "uid": str(event.get("UID")),
            "summary": str(event.get("SUMMARY")),
            "location": str(event["LOCATION"]) if "LOCATION" in event else None,
            "description": str(event["DESCRIPTION"]) if "DESCRIPTION" in event else None,
            "status": str(event.get("STATUS")),
            "stamp": event.decoded("DTSTAMP").isoformat(),
            "alarms": [],
        }
        if isinstance(start, datetime.datetime):
            item["start"] = wall_time(start, zones)
            item["allday"] = False
            base = ROME.localize(start.replace(tzinfo=None))
        else:
            item["start"] = {"text": start.isoformat()}
            item["allday"] = True
            item["end"] = event.decoded("DTEND").isoformat()
            base = ROME.localize(datetime.datetime.combine(start, datetime.time()))
        for alarm in event.walk("VALARM"):
            trigger = alarm.decoded("TRIGGER")
            # The moment the alarm fires, as a calendar program counts it: the start moved by
            # the trigger's duration, then shown in Rome's time.
            moment = ROME.normalize(base + trigger)
            item["alarms"].append({
                "action": str(alarm.get("ACTION")),
                "description": str(alarm.get("DESCRIPTION")),
                "at": moment.isoformat(),
            })
        result["events"].append(item)
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
