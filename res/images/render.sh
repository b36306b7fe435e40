#!/bin/sh
# Renders the program's pictures from their SVG sources (needs rsvg-convert, Debian librsvg2-bin).
# The PNG files are committed, so building the program does not need this step.
set -e
cd "$(dirname "$0")"
out=../program/res
mkdir -p "$out"
rsvg-convert -w 480 -h 300 lumvia_start_page.svg -o "$out/start_page.png"
rsvg-convert -w 64 -h 64 lumvia_icon.svg -o "$out/app_icon.png"
rsvg-convert -w 48 -h 48 lumvia_icon.svg -o "$out/about_icon.png"
rsvg-convert -w 128 -h 128 lumvia_icon.svg -o "$out/about.png"
